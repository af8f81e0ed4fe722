// VibrationButton: the vibration switch of the settings, kept under "vibration" (stored as 0, off,
// the first time the panels are set up). Its shadow overlay shows the off state.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/VectorIcon.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class VibrationButton : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Color onDisableVibration{0.0f, 0.0f, 0.0f, 0.55f};
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::VectorIcon> icon;  // a buzzing phone, struck through while vibration is off
    static constexpr const char* saveKey = "vibration";
    static constexpr float kTintTime = 0.35f;

    int ExecutionOrder() const override { return 20; }
    void InitPanel() override;
    void Start() override;
    void OnEnable() override;
    void OnClickButton();

private:
    engine::Color ShadowColor() const;
    void Tint();
    void ShowIcon();
    engine::Tween tint_;
};

}  // namespace game
