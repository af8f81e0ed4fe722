// ButtonSounds: the sound on/off button of the settings. Applies the stored choice ("sound") after
// the cohort's flag when the panels are set up, and flips, shows and stores it on every press.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/VectorIcon.h"
#include "game/presentation/IEnvironmentPanel.h"
#include "game/presentation/UiIcon.h"

namespace game {

class ButtonSounds : public engine::Behaviour, public IEnvironmentPanel {
public:
    UiIcon enableButton{0, engine::Color(0.35f, 0.8f, 0.4f, 1.0f)};
    UiIcon disableButton{0, engine::Color(0.55f, 0.55f, 0.55f, 1.0f)};
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::VectorIcon> icon;  // a speaker, crossed out while sound is off
    engine::Color disableColor{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr const char* saveKey = "sound";

    void InitPanel() override;
    // Bound to the button.
    void OnClickButton();

private:
    void Apply(bool on);
};

}  // namespace game
