#include "game/presentation/ScreenFader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ScreenFader::InitPanel() {
    background = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    if (auto* bg = background.Get()) {
        bg->color = kVeil;
        bg->raycastTarget = false;
    }
    engine::Ref<ScreenFader> self(this);
    fade_ = engine::Tweens::DelayedCall(
        0.5f,
        [self] {
            if (self) self->fade_ = self->FadeTo(0.0f, 1.0f);
        },
        true, this);
}

float ScreenFader::Alpha() const {
    const auto* bg = background.Get();
    return bg ? bg->color.a : 0.0f;
}

engine::Tween ScreenFader::FadeTo(float alpha, float duration) {
    engine::Ref<engine::Image> bg = background;
    if (!bg) return {};
    // Also cancels an opening unfade still waiting, which would otherwise undo this fade.
    fade_.Kill();
    engine::Tween t = engine::Tweens::TweenValue(
        bg.Get(), [bg] { return bg ? bg->color.a : 0.0f; },
        [bg](float a) {
            if (bg) bg->color.a = a;
        },
        alpha, duration);
    t.SetEase(engine::Ease::Linear).SetUpdate(true);
    fade_ = t;
    return t;
}

engine::Tween ScreenFader::Fade(float duration) {
    auto* f = Instance();
    return f ? f->FadeTo(1.0f, duration) : engine::Tween{};
}

engine::Tween ScreenFader::Unfade(float duration) {
    auto* f = Instance();
    return f ? f->FadeTo(0.0f, duration) : engine::Tween{};
}

}  // namespace game
