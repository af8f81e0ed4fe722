#include "game/flow/StartNewLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Helper.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/presentation/ModalPanel.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

void StartNewLevel::InitPanel() {
    const int indexLevel = SaveDataManager::GetSaveGameData().indexLevel;
    double cost = 0.0;
    costIsPercent_ = !GameSettings::Data().CostOpenLevel(indexLevel, cost);
    if (costIsPercent_) {
        // The island's worth is known once its ground has its gems.
        costPercent_ = static_cast<float>(cost);
        Invoke("PriceFromIslandWorth", kPercentPriceDelay, [this] { PriceFromIslandWorth(); });
    } else {
        costOpen = cost;
        ShowCost();
    }
    for (auto* panel : {freeSkipLevel.Get(), buySkipLevel.Get()})
        if (panel) panel->gameObject().SetActive(false);
}

void StartNewLevel::PriceFromIslandWorth() {
    if (!costIsPercent_) return;
    costIsPercent_ = false;
    costOpen = static_cast<double>(costPercent_) * GameController::CostAllFloors() / 100.0;
    ShowCost();
}

void StartNewLevel::ShowCost() {
    if (engine::Text* t = costText.Get()) t->text = Helper::ToShortView(costOpen);
}

void StartNewLevel::EnablePanel() {
    if (isNextLevelClick) {
        gameObject().SetActive(false);
        return;
    }
    if (costIsPercent_) {  // the miner came before the price was due: price it now
        CancelInvoke("PriceFromIslandWorth");
        PriceFromIslandWorth();
    }
    const float oilLeft = GameController::GetLevelOilPercent();
    const float threshold = GameSettings::Data().PercentOpenNextLevel();
    engine::Log::Info("{0} & {1}", oilLeft, threshold);
    isBuy = oilLeft > threshold;
    currentPanel = isBuy ? buySkipLevel : freeSkipLevel;
    if (isBuy) {
        ShowCost();
        if (engine::Button* b = buySkip.Get()) b->interactable = costOpen <= InventoryController::Money.Value();
    }
    if (ShoHidePanel* panel = currentPanel.Get()) panel->EnableAnimation();
}

void StartNewLevel::DisablePanel() {
    if (ShoHidePanel* panel = currentPanel.Get()) {
        if (auto* modal = panel->gameObject().GetComponent<ModalPanel>()) modal->Lift();
        panel->DisableAnimation();
    }
}

void StartNewLevel::OnClickButton() {
    // One passage per island: a second press, or a press while the advert is up, does nothing.
    if (isNextLevelClick || isRequestPending_) return;
    if (isBuy && costOpen > InventoryController::Money.Value()) {
        engine::Log::Warning("StartNewLevel: the fare {} is more than the money held {}; no passage", costOpen,
                             InventoryController::Money.Value());
        return;
    }
    isRequestPending_ = true;
    engine::Ref<StartNewLevel> self(this);
    auto done = [self] {
        if (StartNewLevel* panel = self.Get()) panel->TakePassage();
    };
    if (AdController* ads = AdController::Instance()) ads->ShowInterstitialAd(done, false, "next_level");
    else done();
}

void StartNewLevel::TakePassage() {
    isRequestPending_ = false;
    if (isNextLevelClick) return;
    isNextLevelClick = true;
    // The offer is taken: its dim catches none of the voyage's presses (its tap to skip) while the
    // sheet stays up until the miner walks off the dock.
    if (ShoHidePanel* panel = currentPanel.Get())
        if (auto* modal = panel->gameObject().GetComponent<ModalPanel>()) modal->Lift();
    // The fare is taken before the voyage starts, so the next island's record, written when the
    // boat leaves, already holds the money that is left.
    if (isBuy) InventoryController::Money.Value(InventoryController::Money.Value() - costOpen);
    OnClick.Invoke();
}

}  // namespace game
