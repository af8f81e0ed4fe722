// OilPumpPanel: the purchase panel above a pump that is not bought yet, shown while the miner stands
// at it. Pays by money (or on credit, or free, as the cohort says) or by a rewarded video. One per
// game screen; the PanelController sets it up once, the pump events show and hide it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class OilPumpTrigger;
class ShoHidePanel;

class OilPumpPanel : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::GameObject> childrenPanel;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> moneyButton;
    engine::Ref<engine::GameObject> defaultBuy, creditBuy;
    engine::Ref<engine::GameObject> defaultButton, freeButton;
    engine::Ref<engine::Button> rewordButton;
    engine::Ref<OilPumpTrigger> currentPump;
    engine::Ref<engine::RectTransform> thisTransform;
    engine::Ref<ShoHidePanel> shoHidePanel;
    double cost = 0.0;
    bool isCreditAndNotChangeCost = false;
    // The band at the top of the screen the panel keeps out of (the counters and the corner switches).
    static constexpr float kTopBand = 400.0f;
    // From the pump's middle to the panel's near edge when it stands beside the pump.
    static constexpr float kBesidePump = 140.0f;

    void InitPanel() override;
    void ShowPanel(OilPumpTrigger* pump);
    void HidePanel();
    void MoneyUpdate(double value);
    void OnClickButton();
    void OnClickReworded();

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshDisplay(double value);
    int enterId_ = 0, exitId_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
