#include "engine/scene_render/ColouredPiece.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene_render/MeshRenderer.h"

namespace engine {

MeshRenderer& ColouredPiece::Add(GameObject& parent, const std::string& name, MeshId mesh, const glm::vec3& at,
                                 const glm::vec3& size, const glm::vec4& colour) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    return Dress(go, mesh, glm::vec3(0.0f), size, colour);
}

MeshRenderer& ColouredPiece::Dress(GameObject& go, MeshId mesh, const glm::vec3& centre, const glm::vec3& size,
                                   const glm::vec4& colour) {
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material.colour = colour;
    r.localOffset = glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
    return r;
}

}  // namespace engine
