// DebugController: the game screen's debug-menu entry: its opening button stays hidden until the
// menu is unlocked once; the unlock is written to the game record at once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class PrivacyPolicyButton;

class DebugController : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::GameObject> button;  // opens the menu
    engine::Ref<engine::GameObject> panel;   // the menu

    void InitPanel() override;
    void OnOpenDebugMenu();
    void Update() override;
    void OnDestroy() override;
    // The menu opens and closes from its button.
    void ToggleMenu();

private:
    // Holding the privacy button down unlocks the menu; the button may come up after this panel.
    void BindPrivacyButton();
    engine::Ref<PrivacyPolicyButton> privacyButton_;
    int privacySubscription_ = 0;
    int framesToLook_ = 0;
};

}  // namespace game
