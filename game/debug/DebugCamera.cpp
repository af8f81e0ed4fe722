#include "game/debug/DebugCamera.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/ui/DebugGui.h"
#include "game/movement/CameraFollow.h"

namespace game {

void DebugCamera::InitPanel() {
    if (!camera) camera = engine::Ref<CameraFollow>(CameraFollow::Instance());
    CameraFollow* follow = camera.Get();
    if (!follow) return;
    defaultOffset = follow->offset;
    defaultSettings = CameraSettings(follow->distance, follow->angleOffset);
    sliderDistance = defaultSettings.Distance;
    sliderAngle = defaultSettings.Angle;
    currentSettings = defaultSettings;
    settingsOn_ = false;
    WriteTexts();
    ready_ = true;
}

void DebugCamera::OnChangeSlider() {
    if (!ready_) return;
    currentSettings.Angle = sliderAngle;
    currentSettings.Distance = sliderDistance;
    WriteTexts();
    SetNewSettings();
}

void DebugCamera::SetNewSettings() {
    if (CameraFollow* follow = camera.Get()) follow->SetDebugSettings(currentSettings);
}

void DebugCamera::EnableSettings() {
    if (CameraFollow* follow = camera.Get()) follow->offset = cameraOffset;
    settingsOn_ = true;
}

void DebugCamera::DisableSettings() {
    if (CameraFollow* follow = camera.Get(); follow && ready_) follow->offset = defaultOffset;
    settingsOn_ = false;
}

void DebugCamera::WriteTexts() {
    volumeAngle = fmt::format("{}", currentSettings.Angle);
    volumeDistance = fmt::format("{}", currentSettings.Distance);
}

void DebugCamera::Gui() {
    if (!ready_) InitPanel();  // a camera that came up after the panels
    if (!ready_) return;
    const bool a =
        engine::DebugGui::SliderFloat("Angle " + volumeAngle + "###DebugAngle", sliderAngle, kAngleMin, kAngleMax);
    const bool d = engine::DebugGui::SliderFloat("Distance " + volumeDistance + "###DebugDistance", sliderDistance,
                                                 kDistanceMin, kDistanceMax);
    if (a || d) OnChangeSlider();
    bool on = settingsOn_;
    if (engine::DebugGui::Checkbox("Camera offset", on)) on ? EnableSettings() : DisableSettings();
}

}  // namespace game
