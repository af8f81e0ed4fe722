/*
 * Builds the privacy button and tells a click from a long hold. Pointer events start and end a
 * hold, while Update adds up its time and raises OnPressedButtonTimeEnd once the configured
 * threshold is passed. A click takes a separate path through OpenPolicy, which other screens can
 * call without having a button.
 */
#include "game/net/PrivacyPolicyButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/UrlOpener.h"
#include "game/net/ServicesSettings.h"
#include "game/presentation/LocalizedText.h"

namespace game {

PrivacyPolicyButton& PrivacyPolicyButton::Build(engine::GameObject& canvas) {
    engine::GameObject& go = engine::GameObject::Create("PrivacyPolicyButton", &canvas.transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    // Under the top-right switches, clear of the banner along the bottom edge.
    rect.SetAnchors({1, 1}, {1, 1});
    // Pivot and anchors share the top-right corner, so the position is an inset from it: the right
    // edge sits 40 units in and the top 170 down, and the 200 by 64 box ends 234 down.
    rect.pivot = {1, 1};
    rect.anchoredPosition = {-40, -170};
    rect.sizeDelta = {200, 64};
    auto& bg = go.AddComponent<engine::Image>();
    bg.color = engine::Color(0, 0, 0, 0.35f);
    bg.cornerRadius = 20;
    auto& button = go.AddComponent<PrivacyPolicyButton>();
    engine::GameObject& label = engine::GameObject::Create("Label", &go.transform());
    label.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    label.GetComponent<engine::RectTransform>()->sizeDelta = {0, 0};
    label.AddComponent<engine::Text>().fontSize = 30;
    label.AddComponent<LocalizedText>().SetTerm("privacyPolicy");
    return button;
}

std::string PrivacyPolicyButton::PolicyUrl() {
    return ServicesSettings::Current().privacyPolicyHost + "/privacy-policy?app=Quarvel";
}

void PrivacyPolicyButton::OnButtonClicked() { OpenPolicy(isGDPRApplicable); }

// With gdprApplicable set no page is opened, but buttonClicked is still told, so its listeners
// hear of the click in both cases.
void PrivacyPolicyButton::OpenPolicy(bool gdprApplicable) {
    engine::Log::Info("Custom log show gdpr");
    if (!gdprApplicable) engine::UrlOpener::Current().Open(PolicyUrl());
    buttonClicked.Invoke();
}

void PrivacyPolicyButton::OnPointerClick(const engine::UiPointerEvent& event) {
    // The base class handles the click first, so IsInteractable is read after it has run.
    Button::OnPointerClick(event);
    if (IsInteractable()) OnButtonClicked();
}

void PrivacyPolicyButton::OnPointerDown(const engine::UiPointerEvent&) {
    isButtonTouch = true;
    held_ = 0;
}

void PrivacyPolicyButton::OnPointerUp(const engine::UiPointerEvent&) { isButtonTouch = false; }

void PrivacyPolicyButton::OnPointerExit() { isButtonTouch = false; }

void PrivacyPolicyButton::Update() {
    if (!isButtonTouch) return;
    // A finger that slides off the button ends the hold, as a pointer exit does.
    if (auto* ui = engine::Runtime::Current().FindModule<engine::UiSystem>()) {
        const engine::UiPointer& p = ui->pointer();
        if (p.held && ui->SelectableAt(p.position) != this) {
            OnPointerExit();
            return;
        }
    }
    held_ += engine::Time::deltaTime();
    // The threshold is read on each frame of a hold, so changed settings apply at once. Clearing
    // isButtonTouch before the call makes a press raise the event at most once; another needs a
    // new pointer down, which also restarts the count from zero.
    if (held_ > ServicesSettings::Current().privacyHoldSeconds) {
        isButtonTouch = false;
        OnPressedButtonTimeEnd.Invoke();
    }
}

}  // namespace game
