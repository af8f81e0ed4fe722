// InternetConnection: the connectivity watch of the game screen. In the cohort that asks for it,
// after the first minute of total play it blocks play with a "please connect" screen whenever the
// device has no network, and lets the player retry. A panel of the game canvas; main loop only.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/net/ModalHold.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class InternetConnection : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::GameObject> blockUI;
    engine::Ref<engine::Text> textPleaseConnect;
    engine::Ref<engine::Text> textWaitInternet;
    engine::Ref<engine::Button> button;
    bool isCheckConnection = false;
    bool isShowCheckConnection = false;
    std::string defaultString;

    static constexpr float kFirstMinute = 60.0f;
    static constexpr float kWatchSeconds = 5.0f;
    static constexpr int kRetryTicks = 60;

    // Its screen under the game canvas, above the other panels.
    static InternetConnection& Build(engine::GameObject& canvas);

    void InitPanel() override;
    void OnClickCheckConnection();
    void OnInternetConnection();

private:
    engine::Routine Watch(float firstDelay);
    engine::Routine Retry();
    void Block();
    ModalHold modal_;
};

}  // namespace game
