// SettingsPanel: the settings card: sound and vibration switches and the language, each changing at
// once and remembered (through the sound and vibration buttons' own logic and LanguageSetting). On the
// always-active "SettingsMenu" object of the game screen; opened from the pause menu.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/VectorIcon.h"
#include "game/flow/Singleton.h"
#include "game/presentation/LocalizedText.h"

namespace game {

class ButtonSounds;
class VibrationButton;

class SettingsPanel : public Singleton<SettingsPanel> {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<ButtonSounds> sound;
    engine::Ref<VibrationButton> vibration;
    // Row pieces that show the current state.
    struct Switch {
        engine::Ref<engine::Image> face;
        engine::Ref<engine::VectorIcon> icon;
        engine::Ref<LocalizedText> state;
    };
    Switch soundSwitch;
    Switch vibrationSwitch;
    engine::Ref<engine::Image> english;
    engine::Ref<engine::Image> chinese;

    void Open();
    void Close();
    bool IsOpen() const { return open_; }
    void OnClickSound();
    void OnClickVibration();
    void OnClickLanguage(const std::string& language);

    void Awake() override;
    void Update() override;

private:
    void ShowState();
    bool open_ = false;
};

}  // namespace game
