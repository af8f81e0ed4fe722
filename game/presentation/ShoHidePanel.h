// ShoHidePanel: the pop-in and pop-out of a screen panel: the background unfolds vertically, then the
// parts pop in one by one; the buttons ignore touches while it moves. A new pop cancels the running
// one. Feature panels call EnableAnimation / DisableAnimation from their trigger volumes.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class ShoHidePanel : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::RectTransform> background;
    std::vector<engine::Ref<engine::RectTransform>> partPanels;
    std::vector<engine::Ref<engine::Image>> buttonsPanel;
    engine::Tween animation;
    std::vector<engine::Tween> buttonAnimations;

    static constexpr float kStepTime = 0.125f;

    void InitPanel() override;
    void OnEnable() override;
    void EnableAnimation();
    void DisableAnimation();
    void SetInteractableButton(bool value);

    // Both animations have ended (or none ran).
    bool IsAnimating() const;
    bool ButtonsInteractable() const { return buttonsInteractable_; }

private:
    void KillAll();
    void RunPopIn();
    bool buttonsInteractable_ = true;
    bool inEnable_ = false;
};

}  // namespace game
