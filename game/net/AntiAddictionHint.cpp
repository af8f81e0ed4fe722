#include "game/net/AntiAddictionHint.h"

namespace game {

void AntiAddictionHint::Show(std::function<void()> clickCallback) {
    ConfirmClickCllback = std::move(clickCallback);
    if (auto* i = imgText.Get()) i->SetActive(true);
    if (auto* c = context.Get()) c->gameObject().SetActive(false);
    if (auto* c = container.Get()) c->SetActive(true);
    modal_.Take();
}

void AntiAddictionHint::Close() {
    if (auto* c = container.Get()) c->SetActive(false);
    modal_.Release();
}

void AntiAddictionHint::OnConfirmClick() {
    Close();
    // Moved out and cleared first, so it runs once and may call Show again without losing the new
    // callback.
    auto callback = std::move(ConfirmClickCllback);
    ConfirmClickCllback = nullptr;
    if (callback) callback();
}

}  // namespace game
