#include "game/economy/OilPumpPanel.h"

#include <algorithm>

#include "game/economy/ButtonPulse.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdController.h"
#include "game/economy/ButtonPulse.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/ABSettings.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Helper.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/ShoHidePanel.h"
#include "game/presentation/UISounds.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void OilPumpPanel::InitPanel() {
    if (!thisTransform)
        thisTransform = engine::Ref<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>());
    if (!shoHidePanel) shoHidePanel = engine::Ref<ShoHidePanel>(gameObject().GetComponent<ShoHidePanel>());
    engine::Ref<OilPumpPanel> self(this);
    enterId_ = EventManager::OnEnterPumpTrigger.Add([self](OilPumpTrigger* pump) {
        if (OilPumpPanel* p = self.Get()) p->ShowPanel(pump);
    });
    exitId_ = EventManager::OnExitPumpTrigger.Add([self] {
        if (OilPumpPanel* p = self.Get()) p->HidePanel();
    });
    subscribed_ = true;
    if (ABSettings::IsPumpFreeMine()) {
        cost = 0.0;
        Show(defaultButton, false);
        Show(freeButton, true);
    } else {
        // The price of this island's pumps, fixed for the rest of the level.
        cost = GameSettings::Data().CostMinePump(SaveDataManager::GetSaveGameData().indexLevel);
        Show(defaultButton, true);
        Show(freeButton, false);
        if (rewordButton && !ABSettings::IsPumpMineReworded()) rewordButton->gameObject().SetActive(false);
    }
    InventoryController::Money.SubscripeChanges([self](const double& value) {
        if (OilPumpPanel* p = self.Get()) p->MoneyUpdate(value);
    });
}

void OilPumpPanel::ShowPanel(OilPumpTrigger* pump) {
    currentPump = engine::Ref<OilPumpTrigger>(pump);
    RefreshDisplay(InventoryController::Money.Value());
    if (ShoHidePanel* anim = shoHidePanel.Get()) anim->EnableAnimation();
    else gameObject().SetActive(true);
    // Called by hand so the panel is placed over its new pump at once instead of showing for a
    // moment at the last one's position.
    LateUpdate();
}

void OilPumpPanel::HidePanel() {
    if (ShoHidePanel* anim = shoHidePanel.Get()) {
        // Closing an inactive panel is skipped; an exit event can arrive when nothing is open.
        if (gameObject().activeSelf()) anim->DisableAnimation();
    } else {
        gameObject().SetActive(false);
    }
}

// Until the object is disabled the pump stays set, so the panel keeps following it during the
// closing animation. Afterwards clicks and placement find no pump and do nothing.
void OilPumpPanel::OnDisable() { currentPump = engine::Ref<OilPumpTrigger>(); }

void OilPumpPanel::OnDestroy() {
    // A panel that never ran InitPanel holds ids of zero that it was not given, so nothing is
    // removed.
    if (!subscribed_) return;
    EventManager::OnEnterPumpTrigger.Remove(enterId_);
    EventManager::OnExitPumpTrigger.Remove(exitId_);
}

void OilPumpPanel::LateUpdate() {
    engine::RectTransform* rect = thisTransform.Get();
    if (!rect) return;
    float scale = 1.0f;
    glm::vec2 screen{0.0f};
    if (auto* canvas = gameObject().GetComponentInParent<engine::Canvas>(); canvas && canvas->scaleFactor() > 0.0f) {
        scale = canvas->scaleFactor();
        screen = canvas->size();
    }
    // Beside the pump it sells, never on it: the panel stands on the pump's top, held on the screen
    // and under the counters.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->pivot = {0.5f, 0.0f};
    glm::vec2 at = rect->anchoredPosition;
    OilPumpTrigger* pump = currentPump.Get();
    auto* render =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindModule<engine::RenderSystem>() : nullptr;
    if (pump && render) {
        const engine::ScreenPoint p = render->WorldToScreen(pump->transform().position() + glm::vec3(0.0f, 2.2f, 0.0f));
        if (!p.behind) at = p.pixel / scale;
    }
    if (screen.x > rect->sizeDelta.x && screen.y > rect->sizeDelta.y + kTopBand) {
        const glm::vec2 pumpTop = at;
        const float half = rect->sizeDelta.x * 0.5f + 20.0f;
        at.x = std::clamp(at.x, half, screen.x - half);
        at.y = std::clamp(at.y, 0.0f, screen.y - kTopBand - rect->sizeDelta.y);
        // No room above the pump (a wide screen is short): the panel stands beside it, away from
        // the miner at it, so neither the pump nor the miner is covered.
        if (pump && render && at.y < pumpTop.y - rect->sizeDelta.y * 0.5f) {
            const float aside = rect->sizeDelta.x * 0.5f + kBesidePump;
            const engine::ScreenPoint miner = render->WorldToScreen(PlayerController::Position());
            const bool minerLeft = miner.behind ? pumpTop.x > screen.x * 0.5f : miner.pixel.x / scale < pumpTop.x;
            at.x = minerLeft ? pumpTop.x + aside : pumpTop.x - aside;
            at.x = std::clamp(at.x, half, screen.x - half);
            at.y = std::clamp(pumpTop.y - rect->sizeDelta.y * 0.75f, 0.0f, screen.y - kTopBand - rect->sizeDelta.y);
        }
    }
    rect->anchoredPosition = at;
}

void OilPumpPanel::MoneyUpdate(double value) {
    engine::Ref<OilPumpPanel> self(this);
    if (isCreditAndNotChangeCost) {
        engine::Tweens::DelayedCall(
            0.5f,
            [self, value] {
                if (OilPumpPanel* p = self.Get()) p->RefreshDisplay(value);
            },
            true, this);
        return;
    }
    RefreshDisplay(value);
}

void OilPumpPanel::RefreshDisplay(double value) {
    engine::Button* buy = buttonBuy.Get();
    if (ABSettings::IsPumpBuyCredit()) {
        // In this cohort the flag means the money covers the price. With a cost of 100, money of
        // 100 shows the default look, while 80 shows the credit look and puts a minus before the
        // price.
        isCreditAndNotChangeCost = value >= cost;
        Show(defaultBuy, isCreditAndNotChangeCost);
        Show(creditBuy, !isCreditAndNotChangeCost);
        // The button stays pressable: on credit the purchase may take the money below zero.
        if (buy) buy->interactable = true;
        if (costText) costText->text = (value < cost ? "-" : "") + Helper::ToShortView(cost);
        return;
    }
    if (ABSettings::IsPumpMineReworded()) {
        if (rewordButton) rewordButton->gameObject().SetActive(true);
        if (buy) buy->interactable = cost <= value;
        // Here the look follows the price directly and the flag is left as it was.
        Show(defaultBuy, cost <= value);
        Show(creditBuy, cost > value);
        if (costText) costText->text = Helper::ToShortView(cost);
        return;
    }
    // Here debt, not the price, decides the look: money of 30 against a cost of 50 keeps the
    // default look but blocks the button, while -10 switches to the credit look.
    if (value < 0.0) {
        isCreditAndNotChangeCost = true;
    } else {
        isCreditAndNotChangeCost = false;
        if (buy) buy->interactable = cost <= value;
    }
    Show(defaultBuy, !isCreditAndNotChangeCost);
    Show(creditBuy, isCreditAndNotChangeCost);
    if (costText) costText->text = Helper::ToShortView(cost);
}

void OilPumpPanel::OnClickButton() {
    UISounds::OnClickDefaultButton();
    OilPumpTrigger* pump = currentPump.Get();
    // Nothing is paid for a pump that is gone or already bought (a second press in the same frame).
    if (!pump || pump->IsBought()) return;
    const double money = InventoryController::Money.Value();
    // The balance is read afresh at the press, and outside the credit cohort too little money
    // stops the purchase before anything is charged.
    if (!ABSettings::IsPumpBuyCredit() && money < cost) return;
    InventoryController::Money.Value(money - cost);
    // Called through the local pointer, because the exit event raised inside can hide the panel
    // and clear currentPump.
    pump->BuyPump();
}

void OilPumpPanel::OnClickReworded() {
    UISounds::OnClickDefaultButton();
    // The answer acts on the pump that was asked about, even if the panel has moved on since.
    engine::Ref<OilPumpTrigger> asked = currentPump;
    if (!asked || asked->IsBought()) return;
    const bool shown = AdController::ShowReward([asked](bool earned) {
        if (!earned) return;
        // The pump may have been destroyed or bought with money while the video played; then the
        // reward changes nothing.
        if (OilPumpTrigger* pump = asked.Get(); pump && !pump->IsBought()) pump->BuyPump();
    });
    if (!shown) engine::Log::Info("OilPumpPanel: no rewarded video to show");
    ButtonPulse::Run(rewordButton.Get(), shown);
}

}  // namespace game
