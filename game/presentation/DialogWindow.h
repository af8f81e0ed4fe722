// DialogWindow: the small window that shows one-time hints (teleport, speed, power) and messages
// (the offline-income note), one at a time, wired to the event bus when the panels are set up. It
// stands clear of the miner and of any open shop or pump panel: in its first place while that is
// free, in its second while not.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/IEnvironmentPanel.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

class DialogWindow : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::GameObject> teleport;
    engine::Ref<engine::GameObject> speed;
    engine::Ref<engine::GameObject> power;
    engine::Ref<engine::Text> message;
    std::string idleIncomeMessage = "IdleIncome/OfflineMessage";  // localized term
    engine::Ref<engine::GameObject> lastSelectText;
    engine::Ref<ShoHidePanel> animator;

    static constexpr float kHintSubscribeDelay = 0.5f;

    void InitPanel() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ShowTeleport();
    void ShowSpeed();
    void ShowPower();
    void ShowMessage(const std::string& text);
    void EnableText(engine::GameObject* object);

    // Where the miner stands on the screen now, in screen pixels (empty without a miner or a camera).
    static engine::UiRect MinerOnScreen();
    // Where the shop, pump and stand panels open on the game screen now are drawn (each visible
    // piece's rectangle, in screen pixels).
    static std::vector<engine::UiRect> OpenWorldPanels(engine::GameObject& canvas);

private:
    void Unsubscribe();
    int messageId_ = 0;
    int teleportId_ = 0;
    int speedId_ = 0;
    int powerId_ = 0;
    engine::Tween subscribeLater_;
};

}  // namespace game
