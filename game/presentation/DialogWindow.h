// DialogWindow: the small window that shows one-time hints (teleport, speed, power) and messages
// (the offline-income note), one at a time, wired to the event bus when the panels are set up.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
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
    void OnDestroy() override;

    void ShowTeleport();
    void ShowSpeed();
    void ShowPower();
    void ShowMessage(const std::string& text);
    void EnableText(engine::GameObject* object);

private:
    void Unsubscribe();
    int messageId_ = 0;
    int teleportId_ = 0;
    int speedId_ = 0;
    int powerId_ = 0;
    engine::Tween subscribeLater_;
};

}  // namespace game
