// ToolsPanel: the tool stand's panel with a pick row and a balloon-tank row: each shows the tool's
// value, the price of the next level and a buy button (a rewarded video instead, in the reward
// cohort, when the money is short). One per game screen; prices are refreshed after each upgrade.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class ToolsPanel : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::Text> valueBalon, costBalon, valuePick, costPick;
    engine::Ref<engine::Button> buttonBalonBuy;
    engine::Ref<engine::GameObject> balonRewardSprite;
    engine::Ref<engine::Button> buttonPickBuy;
    engine::Ref<engine::GameObject> pickRewardSprite;
    // The video offers under the buy buttons, shown while a price is out of reach: the buy button
    // then stays greyed and the video pays instead.
    engine::Ref<engine::Button> buttonBalonReward, buttonPickReward;
    engine::Ref<engine::Image> pickSprite, balonSprite;
    engine::Color disableColor{0.45f, 0.45f, 0.45f, 1.0f};
    std::string level = "level";  // localization terms
    std::string capacity = "capacity";
    bool isRewardBalon = false;
    double Balon = 0.0;
    bool isRewardPick = false;
    double Pick = 0.0;

    void InitPanel() override;
    void OnEnable() override;
    void OnClickUpgradeBalon();
    void OnClickUpgradePick();
    void UpdateBalon(bool value = true);
    void UpdatePick(bool value = true);
    void MoneyUpdate(double value);
    void ResetBalonValues();
    void ResetPickValues();

private:
    bool initialized_ = false;
};

}  // namespace game
