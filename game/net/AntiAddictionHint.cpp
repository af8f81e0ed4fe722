#include "game/net/AntiAddictionHint.h"

#include "game/net/ModalBlock.h"

namespace game {

void AntiAddictionHint::Show(std::function<void()> clickCallback) {
    ConfirmClickCllback = std::move(clickCallback);
    if (auto* i = imgText.Get()) i->SetActive(true);
    if (auto* c = context.Get()) c->gameObject().SetActive(false);
    if (auto* c = container.Get()) c->SetActive(true);
    if (!shown_) ModalBlock::Push();
    shown_ = true;
}

void AntiAddictionHint::Close() {
    if (auto* c = container.Get()) c->SetActive(false);
    if (shown_) ModalBlock::Pop();
    shown_ = false;
}

void AntiAddictionHint::OnConfirmClick() {
    Close();
    auto callback = std::move(ConfirmClickCllback);
    ConfirmClickCllback = nullptr;
    if (callback) callback();
}

void AntiAddictionHint::OnDestroy() {
    if (shown_) ModalBlock::Pop();
    shown_ = false;
}

}  // namespace game
