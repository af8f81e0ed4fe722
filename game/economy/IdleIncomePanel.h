// IdleIncomePanel: the idle-income station's screen panel. Offers the station's build, then each
// upgrade of its income level (rate and capacity), for money or, in reward cohorts, for a video.
// Set up once by the panel controller; shown by IdleIncomeOpenPanelTrigger.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class IdleIncomeTrigger;

class IdleIncomePanel : public engine::Behaviour, public IEnvironmentPanel {
public:
    // Authored.
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Text> costUpgrade;
    std::string textFirstBuy = "textFirstBuy";  // localization term
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Button> buttonReward;
    std::string textIdleIncome = "textIdleIncome";  // localization term, "{0}" and "{1}"
    double cost = 0.0;
    engine::Ref<IdleIncomeTrigger> currentIncome;

    // Each "{" takes the next parameter and the two characters after it are skipped.
    static std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& parameters);

    void InitPanel() override;
    void OnEnable() override;
    void ChangeValues();
    void MoneyUpdate(double money);
    void OnClickUpgradeButton();
    void OnClickRewardButton();
    void ClickOpenIncome(bool open = true);
};

}  // namespace game
