// MeshCollider: a collision shape from mesh vertices in local units. Convex: the hull of the vertices
// (what a breaking piece gets at run time). Not convex: a static triangle mesh from vertices and
// indices, which only static and kinematic colliders can use (a dynamic body falls back to the hull).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool value);
    // Indices are triangles (three per face); only the triangle-mesh mode reads them.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices = {});
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    void BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool forDynamicBody) const override;

    bool convex_ = false;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
