// MineUpgradePanel: the panel of the mine-upgrade stand: the price of the next floor (from the
// table, then from the deepest open floor's value, never falling), bought with money, on credit
// when even all that is left to dig would not reach it, or by a rewarded video. One per game screen.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class ShoHidePanel;

class MineUpgradePanel : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Text> costUpgrade;
    engine::Ref<engine::Text> costCreditUpgrade;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Button> buttonCreditBuy;
    engine::Ref<engine::Button> buttonReward;
    std::string textOnAllFloorOpen = "textOnAllFloorOpen";  // localization terms
    std::string textOnCreditBuyLevel = "textOnCreditBuyLevel";
    std::string textDefaultBuy = "textDefaultBuy";
    double nextUpgradeCost = 0.0;
    double previousCost = 0.0;
    engine::Ref<ShoHidePanel> shoHidePanel;

    void InitPanel() override;
    void OnEnable() override;
    void TakeNewCost();
    void SetToTextValue();
    void MoneyUpdate(double money);
    void OnClickUpgradeMine();
    void OnClickCreditButton();
    void OnClickRewardButton();

    static int FloorsBought() { return floorsBought_; }

private:
    void UpdateMine();
    void AfterFloorOpened();
    bool initialized_ = false;
    static inline int floorsBought_ = 0;
};

}  // namespace game
