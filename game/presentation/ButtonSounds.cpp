/*
 * Keeps the sound flag, the button's look, the audio listener and the world sounds in step by
 * sending both set-up and clicks through Apply. A click also stores the flag, which the next
 * set-up reads back.
 */
#include "game/presentation/ButtonSounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/flow/ABSettings.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/WorldSounds.h"

namespace game {

void ButtonSounds::InitPanel() {
    // Hiding the parent does not end the set-up: the sound state is still applied below.
    if (!ABSettings::IsSound())
        if (auto* parent = transform().parent()) parent->gameObject().SetActive(false);
    if (engine::Prefs::HasKey(saveKey)) {
        SoundManager::IsListenSound = engine::Prefs::GetInt(saveKey, 1) != 0;
        Apply(SoundManager::IsListenSound);
    } else {
        // With nothing stored, the current flag is applied but not saved, so the key first appears
        // after a click.
        Apply(SoundManager::IsListenSound);
    }
}

void ButtonSounds::OnClickButton() {
    SoundManager::IsListenSound = !SoundManager::IsListenSound;
    Apply(SoundManager::IsListenSound);
    engine::Prefs::SetInt(saveKey, SoundManager::IsListenSound ? 1 : 0);
}

void ButtonSounds::Apply(bool on) {
    if (auto* img = image.Get()) (on ? enableButton : disableButton).ApplyTo(*img);
    if (auto* s = shadow.Get()) s->color = on ? engine::Color::Clear() : disableColor;
    if (auto* i = icon.Get()) i->shape = on ? engine::IconShape::Speaker : engine::IconShape::SpeakerOff;
    if (auto* audio = engine::AudioSystem::Current()) audio->Listener().SetEnabled(on);
    WorldSounds::OnChangeSoundValue(on);
}

}  // namespace game
