// CameraView: the camera a frame is drawn from. Its object's transform is the eye (looking along +z);
// the RenderSystem takes the first enabled one, in the order they were enabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace engine {

class CameraView : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;

    // The render camera for this frame's transform.
    Camera ToCamera() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
