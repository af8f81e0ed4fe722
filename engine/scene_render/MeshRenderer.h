// MeshRenderer: draws one mesh with one material at its object's world matrix (times an optional
// local offset, so a placeholder box can be sized apart from its object). Registered with the
// RenderSystem while enabled on an active object; gathered into instance batches every frame.
#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshId mesh = Meshes::Cube;
    Material material;
    // Per-instance colour multiplied onto the material colour; unused while hasColour is false.
    bool hasColour = false;
    glm::vec4 colour{1.0f};
    // Applied in the object's local frame before its world matrix.
    glm::mat4 localOffset{1.0f};

    void SetColour(const glm::vec4& c) {
        colour = c;
        hasColour = true;
    }
    glm::mat4 WorldMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    // RenderSystem bookkeeping: position in its list, or npos while unregistered.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t registryIndex = npos;
};

}  // namespace engine
