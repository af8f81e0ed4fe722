#include "game/net/PrivacyPolicyButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/UrlOpener.h"
#include "game/net/ServicesSettings.h"

namespace game {

std::string PrivacyPolicyButton::PolicyUrl() {
    return ServicesSettings::Current().privacyPolicyHost + "/privacy-policy?app=Quarvel";
}

void PrivacyPolicyButton::OnButtonClicked() {
    engine::Log::Info("Custom log show gdpr");
    if (!isGDPRApplicable) engine::UrlOpener::Current().Open(PolicyUrl());
    buttonClicked.Invoke();
}

void PrivacyPolicyButton::OnPointerClick(const engine::UiPointerEvent& event) {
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
    if (held_ > ServicesSettings::Current().privacyHoldSeconds) {
        isButtonTouch = false;
        OnPressedButtonTimeEnd.Invoke();
    }
}

}  // namespace game
