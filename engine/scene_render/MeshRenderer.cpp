#include "engine/scene_render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/RenderSystem.h"

namespace engine {

glm::mat4 MeshRenderer::WorldMatrix() const { return transform().localToWorldMatrix() * localOffset; }

void MeshRenderer::OnEnable() { Runtime::Current().Module<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
    if (Runtime::HasCurrent())
        if (auto* rs = Runtime::Current().FindModule<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
