#include "game/presentation/VibrationButton.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ABSettings.h"
#include "game/presentation/Vibration.h"

namespace game {

engine::Color VibrationButton::ShadowColor() const {
    return Vibration::Enable ? engine::Color::Clear() : onDisableVibration;
}

void VibrationButton::InitPanel() {
    if (!engine::Prefs::HasKey(saveKey)) {
        engine::Prefs::SetInt(saveKey, 0);
        Vibration::Enable = false;
    }
}

void VibrationButton::Start() {
    if (!ABSettings::IsVibration()) {
        // When the cohort has no vibration, the parent object is switched off and the saved choice
        // is not loaded.
        if (auto* parent = transform().parent()) parent->gameObject().SetActive(false);
        return;
    }
    if (engine::Prefs::HasKey(saveKey)) Vibration::Enable = engine::Prefs::GetInt(saveKey, 0) != 0;
    Tint();
}

void VibrationButton::OnEnable() {
    // A fade still running would overwrite the colour set at once here.
    tint_.Kill();
    if (auto* s = shadow.Get()) s->color = ShadowColor();
    ShowIcon();
}

void VibrationButton::OnClickButton() {
    Vibration::Enable = !Vibration::Enable;
    engine::Prefs::SetInt(saveKey, Vibration::Enable ? 1 : 0);
    Tint();
}

void VibrationButton::ShowIcon() {
    if (auto* i = icon.Get())
        i->shape = Vibration::Enable ? engine::IconShape::Vibration : engine::IconShape::VibrationOff;
}

void VibrationButton::Tint() {
    ShowIcon();
    engine::Ref<engine::Image> s = shadow;
    if (!s) return;
    tint_.Kill();
    // Starts from the colour on screen, so a click during a fade turns back without a jump.
    tint_ = engine::Tweens::TweenValue(
        s.Get(), [s] { return s ? s->color.ToVec4() : glm::vec4(0.0f); },
        [s](const glm::vec4& c) {
            if (s) s->color = engine::Color::FromVec4(c);
        },
        ShadowColor().ToVec4(), kTintTime);
    tint_.SetEase(engine::Ease::Linear).SetUpdate(true);
}

}  // namespace game
