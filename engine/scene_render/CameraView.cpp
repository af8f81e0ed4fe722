#include "engine/scene_render/CameraView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/RenderSystem.h"

namespace engine {

Camera CameraView::ToCamera() const {
    Camera camera;
    camera.position = transform().position();
    camera.rotation = transform().rotation();
    camera.fovYDegrees = fieldOfView;
    camera.nearPlane = nearClipPlane;
    camera.farPlane = farClipPlane;
    return camera;
}

void CameraView::OnEnable() {
    Runtime::Current().Module<RenderSystem>().Add(*this);
}

void CameraView::OnDisable() {
    if (Runtime::HasCurrent())
        if (auto* rs = Runtime::Current().FindModule<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
