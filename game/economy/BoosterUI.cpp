/*
 * Drives one booster button: its charge count, its first appearance, its countdown row and the
 * click. InitPanel hides the button and the countdown, then subscribes to the charge count and the
 * opened flag that the derived class supplies. A click reaches the derived OnClickButton;
 * UseBooster then spends a charge or asks for a video, depending on the isReward flag that SetText
 * last stored.
 */
#include "game/economy/BoosterUI.h"

#include "engine/tween/Tweens.h"
#include "game/ads/AdController.h"
#include "game/economy/BoosterController.h"
#include "game/flow/Helper.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/Vibration.h"

namespace game {

void BoosterUI::InitPanel() {
    if (engine::GameObject* b = containerBoost.Get()) b->SetActive(false);
    if (engine::GameObject* row = textParent.Get()) row->SetActive(false);
    // The subscriptions and the click listener hold this Ref instead of the bare pointer, so a
    // call that arrives after the panel is gone does nothing.
    engine::Ref<BoosterUI> self(this);
    Charges().SubscripeChanges([self](const int32_t& value) {
        if (BoosterUI* ui = self.Get()) ui->SetText(value);
    });
    Opened().SubscripeChanges([self](const bool& flag) {
        if (BoosterUI* ui = self.Get()) ui->OnFirstFindBonus(flag);
    });
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (BoosterUI* ui = self.Get()) ui->OnClickButton();
        });
}

void BoosterUI::SetText(int32_t value) {
    // Only a rising count vibrates, so spending a charge stays still. lastValue starts at 0, which
    // makes a first value above 0 count as a rise.
    if (value > lastValue) Vibration::VibrateHapticMedium();
    lastValue = value;
    isReward = value <= 0;
    if (engine::GameObject* face = defaultButton.Get()) face->SetActive(!isReward);
    if (engine::GameObject* face = adButton.Get()) face->SetActive(isReward);
    if (engine::Text* t = countBoost.Get()) t->text = std::to_string(value);
}

void BoosterUI::OnFirstFindBonus(bool flag) {
    engine::GameObject* container = containerBoost.Get();
    // The activeSelf test lets the reveal happen once: a further true while the button is showing
    // does not replay the growth.
    if (!flag || !container || container->activeSelf()) return;
    AdditiveActionOnFirstTakeBonus();
    container->SetActive(true);
    container->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(container->transform(), 1.0f, kScaleSeconds);
}

void BoosterUI::OnInitBooster(int seconds) {
    if (engine::Text* t = timer.Get()) t->text = std::to_string(seconds);
    if (engine::GameObject* row = textParent.Get()) row->SetActive(true);
    if (engine::GameObject* holder = containerTimer.Get()) {
        // Stops a shrink left over from the previous booster, which would otherwise pull the same
        // scale towards 0 while this one grows it.
        countdownTween_.Kill();
        holder->transform().SetLocalScale(glm::vec3(0.0f));
        countdownTween_ = engine::Tweens::Scale(holder->transform(), 1.0f, kScaleSeconds);
    }
}

void BoosterUI::UpdateTimer(int seconds) {
    if (engine::Text* t = timer.Get()) t->text = Helper::ToTimeFormat(static_cast<double>(seconds));
}

void BoosterUI::OnBoosterIsEnd() {
    engine::GameObject* holder = containerTimer.Get();
    engine::Ref<BoosterUI> self(this);
    auto hide = [self] {
        BoosterUI* ui = self.Get();
        if (!ui) return;
        // The shrink ended at 0, so the holder goes back to full size once its row is about to be
        // hidden.
        if (engine::GameObject* h = ui->containerTimer.Get()) h->transform().SetLocalScale(glm::vec3(1.0f));
        if (engine::GameObject* row = ui->textParent.Get()) row->SetActive(false);
    };
    countdownTween_.Kill();
    // Without a holder there is no tween to wait for, so the row is hidden at once.
    if (!holder) {
        hide();
        return;
    }
    countdownTween_ = engine::Tweens::Scale(holder->transform(), 0.0f, kScaleSeconds).OnComplete(hide);
}

bool BoosterUI::ButtonShown() const {
    const engine::GameObject* b = containerBoost.Get();
    return b && b->activeInHierarchy();
}

bool BoosterUI::CountdownShown() const {
    const engine::GameObject* row = textParent.Get();
    return row && row->activeInHierarchy();
}

const std::string& BoosterUI::CountdownText() const {
    static const std::string none;
    const engine::Text* t = timer.Get();
    return t ? t->text : none;
}

void BoosterUI::UseBooster(BoosterType type, bool cueFirst) {
    // With cueFirst the click sound plays on both paths. Without it the sound plays only when a
    // charge is spent, and the video path stays silent here.
    if (cueFirst) UISounds::OnClickBustersButton();
    if (isReward) {
        // Only an earned reward starts the booster; a video that fails or is closed starts nothing.
        AdController::ShowReward([type](bool earned) {
            if (earned) BoosterController::AddNewBooster(type);
        });
        return;
    }
    if (!cueFirst) UISounds::OnClickBustersButton();
    BoosterController::AddNewBooster(type);
    // Spending the last charge writes 0. Once SetText receives that, isReward turns true and the
    // next click asks for a video.
    Charges().Value(Charges().Value() - 1);
}

}  // namespace game
