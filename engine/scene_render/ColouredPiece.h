// ColouredPiece: a named child object showing one mesh in one colour, placed in its parent's frame
// and sized by the renderer's local offset (the child's own scale stays 1, so what is put under it
// is not stretched). The placeholder look of built objects is put together from such pieces.
#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

class GameObject;
class MeshRenderer;

class ColouredPiece {
public:
    static MeshRenderer& Add(GameObject& parent, const std::string& name, MeshId mesh, const glm::vec3& at,
                             const glm::vec3& size, const glm::vec4& colour);
    // The same look on an object that has a part of its own to play (a volume, a moving part), so
    // the mesh sits on it at `centre` rather than on a child of its own.
    static MeshRenderer& Dress(GameObject& go, MeshId mesh, const glm::vec3& centre, const glm::vec3& size,
                               const glm::vec4& colour);
};

}  // namespace engine
