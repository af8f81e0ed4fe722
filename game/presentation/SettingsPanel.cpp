/*
 * Keeps the settings card in step with values that live elsewhere. Each click handler passes the
 * change to its owner (the sound button, the vibration button or LanguageSetting) and then calls
 * ShowState, which reads the flags and the language back and repaints the rows. The card holds no
 * copy of a setting, only whether it is open.
 */
#include "game/presentation/SettingsPanel.h"

#include "game/presentation/ButtonSounds.h"
#include "game/presentation/LanguageSetting.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/Vibration.h"
#include "game/presentation/VibrationButton.h"

namespace game {

namespace {

void ShowSwitch(SettingsPanel::Switch& s, bool on, engine::IconShape onShape, engine::IconShape offShape) {
    if (auto* face = s.face.Get()) face->color = on ? PanelKit::Go : engine::Color(0.62f, 0.6f, 0.58f, 1.0f);
    if (auto* icon = s.icon.Get()) icon->shape = on ? onShape : offShape;
    // ShowState runs on each update while the card is open, so the term is set only when it
    // differs from the one shown.
    if (auto* state = s.state.Get(); state && state->term != (on ? "settingsOn" : "settingsOff"))
        state->SetTerm(on ? "settingsOn" : "settingsOff");
}

}  // namespace

void SettingsPanel::Awake() {
    if (auto* p = panel.Get()) p->SetActive(false);
}

void SettingsPanel::Open() {
    open_ = true;
    if (auto* p = panel.Get()) p->SetActive(true);
    ShowState();
}

void SettingsPanel::Close() {
    open_ = false;
    if (auto* p = panel.Get()) p->SetActive(false);
}

void SettingsPanel::OnClickSound() {
    if (auto* s = sound.Get()) s->OnClickButton();
    ShowState();
}

void SettingsPanel::OnClickVibration() {
    if (auto* v = vibration.Get()) v->OnClickButton();
    ShowState();
}

void SettingsPanel::OnClickLanguage(const std::string& language) {
    // No button component stands behind the language choice, so the click sound is asked for here.
    UISounds::OnClickDefaultButton();
    LanguageSetting::Set(language);
    ShowState();
}

void SettingsPanel::Update() {
    // The switches on the game screen can change the same settings while the card is open.
    if (open_) ShowState();
}

void SettingsPanel::ShowState() {
    ShowSwitch(soundSwitch, SoundManager::IsListenSound, engine::IconShape::Speaker, engine::IconShape::SpeakerOff);
    ShowSwitch(vibrationSwitch, Vibration::Enable, engine::IconShape::Vibration, engine::IconShape::VibrationOff);
    // Anything other than zh-CN counts as English, so one of the two buttons is drawn as chosen.
    const bool chineseOn = LanguageSetting::Current() == "zh-CN";
    const engine::Color off(0.85f, 0.82f, 0.78f, 1.0f);
    if (auto* e = english.Get()) e->color = chineseOn ? off : PanelKit::Calm;
    if (auto* c = chinese.Get()) c->color = chineseOn ? PanelKit::Calm : off;
}

}  // namespace game
