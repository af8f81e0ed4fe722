#include "app/RealNameFiller.h"

#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/net/AntiAddictionBehaviour.h"
#include "game/net/ComplianceScreen.h"
#include "game/net/IdentityVerify.h"

namespace deepisle {

bool RealNameFiller::Split(const std::string& nameAndNumber, std::string& name, std::string& number) {
    const size_t comma = nameAndNumber.find_last_of(", :");
    name = nameAndNumber.substr(0, comma);
    number = comma == std::string::npos ? std::string() : nameAndNumber.substr(comma + 1);
    return !name.empty() && game::IdentityVerify::CheckChinaIDCardNumberFormat(number);
}

void RealNameFiller::SetIdentity(const std::string& nameAndNumber) { Split(nameAndNumber, name_, number_); }

void RealNameFiller::BeginFrame() {
    if (!game::AntiAddictionBehaviour::Current() || !engine::GameObject::Find("ComplianceCanvas")) return;
    game::ComplianceScreen& screen = game::ComplianceScreen::Get();
    game::UserInfoUI* form = screen.userInfo.Get();
    if (form && form->IsShown() && !form->IsVerifying() && !submitted_) {
        engine::UiSystem& ui = engine::Runtime::Current().Module<engine::UiSystem>();
        // Typed the way the keyboard types: focus the field, then its text arrives as input.
        for (auto [field, text] : {std::pair{form->userName.Get(), &name_}, std::pair{form->userId.Get(), &number_}}) {
            if (!field) continue;
            field->SetText("");
            ui.FocusInputField(field);
            ui.FeedText(*text);
            ui.FocusInputField(nullptr);
        }
        if (auto* commit = form->btn_commit.Get()) commit->Click();
        submitted_ = true;
    }
    game::AntiAddictionHint* hint = screen.hint.Get();
    if (hint && hint->IsShown()) {
        const double now = engine::Time::unscaledTime();
        // Negative means no notice seen yet. One first seen at 10.0 is confirmed on the first
        // frame at or after 12.0.
        if (noticeSince_ < 0) noticeSince_ = now;
        if (now - noticeSince_ >= kNoticeReadSeconds)
            if (auto* confirm = hint->confirmBtn.Get()) confirm->Click();
    }
}

}  // namespace deepisle
