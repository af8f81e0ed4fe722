// GameCamera: the lens of the game camera (field of view and clip planes). Data only, on the camera
// object next to CameraFollow; the renderer reads it with the object's transform.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class GameCamera : public engine::Behaviour {
public:
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 200.0f;
};

}  // namespace game
