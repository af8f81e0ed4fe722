// PrivacyPolicyButton: the privacy button. A click opens the privacy-policy page in the system
// browser and tells `buttonClicked`; held down past the hold threshold it raises
// `OnPressedButtonTimeEnd` (the screen binds it to the debug menu's unlock). Main loop only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/Action.h"

namespace game {

class PrivacyPolicyButton : public engine::Button {
public:
    bool isGDPRApplicable = false;
    Action<> OnPressedButtonTimeEnd;
    bool isButtonTouch = false;
    static inline Action<> buttonClicked;

    static constexpr const char* kLabel = "隐私政策";

    // The button on the game screen, under the top-right switches (the debug menu listens for its hold).
    static PrivacyPolicyButton& Build(engine::GameObject& canvas);

    // The page: the developer's site, "/privacy-policy?app=Quarvel".
    static std::string PolicyUrl();

    void OnButtonClicked();
    // What a click does, for other links to the same page (the real-name form's).
    static void OpenPolicy(bool gdprApplicable = false);
    void OnPointerDown(const engine::UiPointerEvent& event) override;
    void OnPointerUp(const engine::UiPointerEvent& event) override;
    void OnPointerExit();
    void OnPointerClick(const engine::UiPointerEvent& event) override;
    void Update() override;

    float heldSeconds() const { return held_; }

private:
    float held_ = 0;
};

}  // namespace game
