// DebugCamera: the debug menu's camera panel: two sliders for the game camera's distance and angle,
// and a switch that moves the camera's offset to `cameraOffset` while the debug settings are on.
// One per scene, on the menu: it takes the camera's values as its defaults each time the scene's
// panels are set up, so every island starts from its own camera.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/debug/IEnableDebugSettings.h"
#include "game/movement/CameraSettings.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class CameraFollow;

class DebugCamera : public engine::Behaviour, public IEnableDebugSettings, public IEnvironmentPanel {
public:
    engine::Ref<CameraFollow> camera;
    glm::vec3 cameraOffset{0.0f, 3.0f, 0.0f};  // higher over the miner, to see more of the floor
    float sliderAngle = 0.0f;
    float sliderDistance = 0.0f;
    std::string volumeAngle;
    std::string volumeDistance;
    CameraSettings defaultSettings;
    CameraSettings currentSettings;
    glm::vec3 defaultOffset{0.0f};

    static constexpr float kAngleMin = 0.0f, kAngleMax = 90.0f;
    static constexpr float kDistanceMin = 3.0f, kDistanceMax = 30.0f;

    void InitPanel() override;
    // Bound to both sliders: the camera takes their values at once.
    void OnChangeSlider();
    void SetNewSettings();
    void EnableSettings() override;
    void DisableSettings() override;

    bool Ready() const { return ready_; }
    bool SettingsOn() const { return settingsOn_; }
    // The panel's rows inside the open debug menu.
    void Gui();

private:
    void WriteTexts();
    bool ready_ = false;
    bool settingsOn_ = false;
};

}  // namespace game
