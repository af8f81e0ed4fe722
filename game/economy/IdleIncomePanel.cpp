#include "game/economy/IdleIncomePanel.h"
#include "game/ads/NativeAdFeed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "game/ads/AdController.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Helper.h"
#include "game/flow/InventoryController.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/Vibration.h"

namespace game {

// The digit inside the braces is not read, so parameters are used in the order given: "Lv {0}:
// {1}/h" with "3" and "1.2K" gives "Lv 3: 1.2K/h", and "{1} {0}" would print "3 1.2K". A
// placeholder without a parameter left is dropped. Two-digit forms don't work: "{10}" leaves its
// "}" in the text.
std::string IdleIncomePanel::FillPlaceholders(const std::string& text, const std::vector<std::string>& parameters) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            if (next < parameters.size()) out += parameters[next];
            ++next;
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

void IdleIncomePanel::InitPanel() {
    // The subscription captures a Ref instead of the raw pointer, so a money change that arrives
    // without a live panel is ignored.
    engine::Ref<IdleIncomePanel> self(this);
    InventoryController::Money.SubscripeChanges([self](const double& money) {
        if (IdleIncomePanel* panel = self.Get()) panel->MoneyUpdate(money);
    });
    // Until a cohort with rewarded purchases exists, no video is offered for the station.
    if (engine::Button* reward = buttonReward.Get()) reward->gameObject().SetActive(false);
}

void IdleIncomePanel::OnEnable() {
    ChangeValues();
    // Comes after ChangeValues, since MoneyUpdate needs the new cost to set the button.
    InventoryController::Money.InvokeUpdate();
}

void IdleIncomePanel::MoneyUpdate(double money) {
    if (engine::Button* b = buttonBuy.Get()) b->interactable = money >= cost;
}

void IdleIncomePanel::ChangeValues() {
    // A new income level brings a bigger tank: the content is re-measured against it at once.
    if (IdleIncomeTrigger* station = currentIncome.Get())
        if (IdleIncomeTankOil* t = station->tank.Get()) t->IncomeValue(0.0);
    std::string caption;
    if (GameController::IdleOpen) {
        // An open station offers the next level's entry, a closed one the current level's. At
        // level 0 the first purchase costs entry 0's price, and once open the panel asks entry
        // 1's.
        const SettingsUpgrade next = GameSettings::Data().GetIdleIncome(GameController::LevelIdleIncoming + 1);
        cost = next.Cost;
        caption = FillPlaceholders(engine::Localization::Text(textIdleIncome),
                                   {std::to_string(GameController::LevelIdleIncoming + 1),
                                    Helper::ToShortView(static_cast<double>(next.ProductionUpgrade))});
    } else {
        cost = GameSettings::Data().GetIdleIncome(GameController::LevelIdleIncoming).Cost;
        caption = engine::Localization::Text(textFirstBuy);
    }
    if (engine::Text* t = value.Get()) t->text = caption;
    if (engine::Text* t = costUpgrade.Get()) t->text = Helper::ToShortView(cost);
}

void IdleIncomePanel::OnClickUpgradeButton() {
    // The button is disabled while money is short; a press that still arrives buys nothing.
    if (InventoryController::Money.Value() < cost) {
        engine::Log::Warning("IdleIncomePanel: {} costs more than the money held; nothing bought", cost);
        return;
    }
    UISounds::OnClickDefaultButton();
    Vibration::VibrateHapticMedium();
    InventoryController::Money.Value(InventoryController::Money.Value() - cost);
    if (GameController::IdleOpen) {
        GameController::LevelIdleIncoming += 1;
        // A raise of the level (not the first opening) is followed by the native feed advert.
        NativeAdFeed::getInstance()->ShowAd();
    } else {
        ClickOpenIncome(true);
        GameplaySounds::OnOpenIdleIncome();
    }
    ChangeValues();
    // The price has just changed, so the button is judged again: with 150 held and a price of 100,
    // 50 remain, and a next price of 120 disables it.
    MoneyUpdate(InventoryController::Money.Value());
}

void IdleIncomePanel::OnClickRewardButton() {
    UISounds::OnClickDefaultButton();
    engine::Ref<IdleIncomePanel> self(this);
    // The outcome arrives in a callback, so the panel is reached through a Ref and checked again.
    // An advert that was not earned changes nothing, and no money is taken on this path.
    AdController::ShowReward([self](bool earned) {
        IdleIncomePanel* panel = self.Get();
        if (!earned || !panel) return;
        if (GameController::IdleOpen) {
            GameController::LevelIdleIncoming += 1;
            panel->ChangeValues();
            NativeAdFeed::getInstance()->ShowAd();
        } else {
            panel->ClickOpenIncome(true);
        }
    });
}

void IdleIncomePanel::ClickOpenIncome(bool open) {
    if (!open) return;
    // Set before ChangeValues, which would otherwise still show the first-purchase caption and
    // price.
    GameController::IdleOpen = true;
    if (IdleIncomeTrigger* station = currentIncome.Get()) station->BuyIncome();
    ChangeValues();
}

}  // namespace game
