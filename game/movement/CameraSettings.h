// CameraSettings: distance and elevation of the game camera as the debug camera panel edits them.
#pragma once

namespace game {

struct CameraSettings {
    float Distance = 10.0f;
    float Angle = 35.0f;

    CameraSettings() = default;
    CameraSettings(float defaultDistance, float defaultAngle) : Distance(defaultDistance), Angle(defaultAngle) {}
};

}  // namespace game
