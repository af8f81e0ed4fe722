// CameraView: the camera a frame is drawn from. Its object's transform is the eye (looking along +z);
// the RenderSystem takes the first enabled one, in the order they were enabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

#include <glm/vec3.hpp>

namespace engine {

class CameraView : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    // On a screen too narrow to show this much across (a portrait phone), the vertical field of view
    // opens until it does, up to maxFieldOfView; 0 keeps fieldOfView on every screen.
    float minHorizontalFieldOfView = 0.0f;
    float maxFieldOfView = 115.0f;

    // The render camera for this frame's transform.
    Camera ToCamera() const;
    // The same for a viewport of that width / height.
    Camera ToCamera(float aspect) const;
    // The vertical field of view used on a viewport of that aspect.
    float VerticalFieldOfView(float aspect) const;
    // The horizontal field of view a vertical one gives at an aspect, in degrees.
    static float HorizontalFor(float verticalDegrees, float aspect);

    // A short shake of the drawn eye (a strike's kick): it jitters across the view by up to
    // `amplitude` world units, dying away over `seconds` of real time. The object itself never
    // moves, so nothing that follows or reads the camera is disturbed.
    void Shake(float amplitude, float seconds);
    // The eye's offset from its object now (zero when still).
    glm::vec3 ShakeOffset() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    double shakeStart_ = 0.0;
    float shakeAmplitude_ = 0.0f;
    float shakeSeconds_ = 0.0f;
};

}  // namespace engine
