// UserInfoUI: the real-name form (name, ID number, submit, the age-rating button). Shown by the
// anti-addiction check until a verification succeeds; a modal screen on the compliance canvas.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/net/ModalHold.h"

namespace game {

class UserInfoUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> btn_commit;
    engine::Ref<engine::InputField> userName;
    engine::Ref<engine::InputField> userId;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Button> Age_appropriateTipsBtn;
    std::function<void()> Age_appropriateBtnClickEvent;
    std::function<void()> CommitBtnCallBack;

    // The form's own hints, as locale terms, in the player's language.
    static constexpr const char* kWrongInputTerm = "realNameInvalidInput";
    static constexpr const char* kVerifyingTerm = "realNameVerifying";
    static constexpr const char* kNoNetworkTerm = "realNameNoNetwork";
    static constexpr const char* kNoResponseTerm = "realNameNoResponse";

    void Show(std::function<void()> commitBtnCallBack);
    void Close();
    bool IsShown() const;
    // The verification is in flight: the submit button is off until it answers.
    bool IsVerifying() const { return verifying_; }

    // The hint line holds two lines of its font: a server's message is cut to that many characters
    // (line breaks and other control characters become spaces) before it is laid out.
    static constexpr size_t kHintChars = 36;
    static std::string HintText(std::string_view serverText);

    void OnCommitBntClick();
    void OnAgeAppropriateClick();

private:
    void SetHint(const std::string& text);
    bool verifying_ = false;
    ModalHold modal_;
};

}  // namespace game
