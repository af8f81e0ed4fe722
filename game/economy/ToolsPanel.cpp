#include "game/economy/ToolsPanel.h"

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "game/ads/AdController.h"
#include "game/ads/NativeAdFeed.h"
#include "game/economy/BalonVisualController.h"
#include "game/economy/ButtonPulse.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Helper.h"
#include "game/flow/InventoryController.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/ToolsUpgradeEffectController.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/Vibration.h"

namespace game {

void ToolsPanel::InitPanel() {
    initialized_ = true;
    // This first reset judges the pick row while Pick is still 0; the pick reset after it
    // refreshes both rows with both prices known.
    ResetBalonValues();
    ResetPickValues();
}

void ToolsPanel::OnEnable() {
    // Before InitPanel both prices are 0 and any balance would seem enough, so an earlier enable
    // is ignored.
    if (initialized_) MoneyUpdate(InventoryController::Money.Value());
}

void ToolsPanel::ResetBalonValues() {
    // The price belongs to the next level, while the capacity shown below is the one the player
    // has now.
    Balon = GameSettings::GetBalon(GameController::GameBalonLevel + 1).Cost;
    MoneyUpdate(InventoryController::Money.Value());
    if (costBalon) costBalon->text = Helper::ToShortView(Balon);
    if (valueBalon)
        valueBalon->text = engine::Localization::Format("{0}: {1}", engine::Localization::Text(capacity),
                                                        Helper::ToShortView(InventoryController::MaxOilVolume()));
}

void ToolsPanel::ResetPickValues() {
    Pick = GameSettings::GetPick(GameController::GamePickLevel + 1).Cost;
    MoneyUpdate(InventoryController::Money.Value());
    if (costPick) costPick->text = Helper::ToShortView(Pick);
    // Levels count from 0 but are shown from 1, so a stored level of 0 reads as 1.
    if (valuePick)
        valuePick->text = engine::Localization::Format("{0}: {1}", engine::Localization::Text(level),
                                                       GameController::GamePickLevel + 1);
}

void ToolsPanel::MoneyUpdate(double value) {
    const auto tint = [&](const engine::Ref<engine::Image>& image, bool short_) {
        if (image) image->color = short_ ? disableColor : engine::Color::White();
    };
    if (ABSettings::IsReward()) {
        isRewardBalon = value < Balon;
        isRewardPick = value < Pick;
        if (balonRewardSprite) balonRewardSprite->SetActive(isRewardBalon);
        if (pickRewardSprite) pickRewardSprite->SetActive(isRewardPick);
        // A price out of reach reads as one; the video offer under it is what a press there buys.
        if (buttonBalonBuy) buttonBalonBuy->interactable = !isRewardBalon;
        if (buttonPickBuy) buttonPickBuy->interactable = !isRewardPick;
    } else {
        isRewardBalon = isRewardPick = false;
        if (balonRewardSprite) balonRewardSprite->SetActive(false);
        if (pickRewardSprite) pickRewardSprite->SetActive(false);
        if (buttonBalonBuy) buttonBalonBuy->interactable = value >= Balon;
        if (buttonPickBuy) buttonPickBuy->interactable = value >= Pick;
        ButtonPulse::Run(buttonBalonBuy.Get(), value >= Balon);
        ButtonPulse::Run(buttonPickBuy.Get(), value >= Pick);
    }
    tint(balonSprite, value < Balon);
    tint(pickSprite, value < Pick);
}

void ToolsPanel::OnClickUpgradeBalon() {
    UISounds::OnClickDefaultButton();
    if (isRewardBalon) {
        engine::Ref<ToolsPanel> self(this);
        // The level the video was asked for: an answer that comes after another upgrade adds nothing.
        const int asked = GameController::GameBalonLevel;
        const bool shown = AdController::ShowReward([self, asked](bool earned) {
            if (ToolsPanel* p = self.Get(); p && earned && GameController::GameBalonLevel == asked)
                p->UpdateBalon(true);
        });
        // No video to show: the button stops beckoning, and nothing else changes.
        ButtonPulse::Run(buttonBalonBuy.Get(), shown);
        return;
    }
    const double money = InventoryController::Money.Value();
    if (money < Balon) return;
    ButtonPulse::Run(buttonBalonBuy.Get(), true);
    AdController::SetIsSomethingImproved(true);
    InventoryController::Money.Value(money - Balon);
    UpdateBalon(true);
}

void ToolsPanel::OnClickUpgradePick() {
    UISounds::OnClickDefaultButton();
    if (isRewardPick) {
        engine::Ref<ToolsPanel> self(this);
        const int asked = GameController::GamePickLevel;
        const bool shown = AdController::ShowReward([self, asked](bool earned) {
            if (ToolsPanel* p = self.Get(); p && earned && GameController::GamePickLevel == asked) p->UpdatePick(true);
        });
        ButtonPulse::Run(buttonPickBuy.Get(), shown);
        return;
    }
    const double money = InventoryController::Money.Value();
    if (money < Pick) return;
    ButtonPulse::Run(buttonPickBuy.Get(), true);
    AdController::SetIsSomethingImproved(true);
    InventoryController::Money.Value(money - Pick);
    UpdatePick(true);
}

void ToolsPanel::UpdateBalon(bool value) {
    if (!value) return;
    InventoryController::Oil.InvokeUpdate();
    Vibration::VibrateHapticMedium();
    GameController::GameBalonLevel += 1;
    InventoryController::MaxOilVolume(GameSettings::GetBalon(GameController::GameBalonLevel).ProductionUpgrade);
    BalonVisualController::UpgradeScaleBalon();
    ResetBalonValues();
    ToolsUpgradeEffectController::BalonUpgrade();
    if (NativeAdFeed* feed = NativeAdFeed::getInstance()) feed->ShowAd();
    engine::Log::Info("ToolsPanel: balloon level {}, capacity {}", GameController::GameBalonLevel,
                      InventoryController::MaxOilVolume());
}

void ToolsPanel::UpdatePick(bool value) {
    if (!value) return;
    Vibration::VibrateHapticMedium();
    GameController::GamePickLevel += 1;
    if (GroundDetector* detector = GroundDetector::Instance())
        detector->Damage(GameSettings::GetPick(GameController::GamePickLevel).ProductionUpgrade);
    ResetPickValues();
    ToolsUpgradeEffectController::PickUpgrade();
    if (NativeAdFeed* feed = NativeAdFeed::getInstance()) feed->ShowAd();
    engine::Log::Info("ToolsPanel: pick level {}", GameController::GamePickLevel);
}

}  // namespace game
