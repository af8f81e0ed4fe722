#include "game/net/UserInfoUI.h"

#include "engine/locale/Localization.h"
#include "game/net/AntiAddictionData.h"
#include "game/net/IdentityVerify.h"

namespace game {

void UserInfoUI::SetHint(const std::string& text) {
    if (auto* h = hintText.Get()) h->text = text;
}

std::string UserInfoUI::HintText(std::string_view serverText) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < serverText.size(); ++i) {
        const auto c = static_cast<unsigned char>(serverText[i]);
        const bool starts = (c & 0xC0) != 0x80;
        if (starts && ++chars > kHintChars) {
            out += "…";
            break;
        }
        out += c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
    }
    return out;
}

void UserInfoUI::Show(std::function<void()> commitBtnCallBack) {
    SetHint("");
    CommitBtnCallBack = std::move(commitBtnCallBack);
    if (auto* c = container.Get()) c->SetActive(true);
    modal_.Take();
}

void UserInfoUI::Close() {
    if (auto* c = container.Get()) c->SetActive(false);
    modal_.Release();
}

bool UserInfoUI::IsShown() const { return modal_.held(); }

void UserInfoUI::OnAgeAppropriateClick() {
    if (Age_appropriateBtnClickEvent) Age_appropriateBtnClickEvent();
}

void UserInfoUI::OnCommitBntClick() {
    if (verifying_) return;
    const std::string name = userName ? userName->text() : std::string();
    const std::string id = userId ? userId->text() : std::string();
    if (name.empty() || !IdentityVerify::CheckChinaIDCardNumberFormat(id)) {
        SetHint(engine::Localization::Text(kWrongInputTerm));
        return;
    }
    verifying_ = true;
    if (auto* b = btn_commit.Get()) b->interactable = false;
    SetHint(engine::Localization::Text(kVerifyingTerm));
    engine::Ref<UserInfoUI> self(this);
    IdentityVerify::Idenauthen(
        id, name,
        [self, id] {
            if (!self) return;
            self->verifying_ = false;
            if (auto* b = self->btn_commit.Get()) b->interactable = true;
            AntiAddictionData::SetUserIdentity(id);
            AntiAddictionData::SetIsAuthentication(true);
            // The typed pair is not kept on screen either.
            if (auto* f = self->userName.Get()) f->SetTextWithoutNotify("");
            if (auto* f = self->userId.Get()) f->SetTextWithoutNotify("");
            auto callBack = std::move(self->CommitBtnCallBack);
            self->CommitBtnCallBack = nullptr;
            self->Close();
            if (callBack) callBack();
        },
        [self](const std::string& message) {
            if (!self) return;
            self->verifying_ = false;
            if (auto* b = self->btn_commit.Get()) b->interactable = true;
            self->SetHint(HintText(message));
        });
}

}  // namespace game
