#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBindings.h"

namespace engine {

void MeshCollider::SetConvex(bool value) {
    if (value == convex_) return;
    convex_ = value;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool forDynamicBody) const {
    out.offset.setIdentity();
    if (vertices_.empty()) return;  // no shape yet: the collider stays out of the world until a mesh is set
    const bool triangles = !convex_ && !forDynamicBody && indices_.size() >= 3;
    if (!convex_ && forDynamicBody) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("MeshCollider on '{}': a concave mesh cannot move with a dynamic body; using its convex hull",
                         gameObject().name());
        }
    }
    if (triangles) {
        auto mesh = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) {
                Log::Warning("MeshCollider on '{}': triangle index out of range, face skipped", gameObject().name());
                continue;
            }
            mesh->addTriangle(detail::ToBt(vertices_[a] * scale), detail::ToBt(vertices_[b] * scale),
                              detail::ToBt(vertices_[c] * scale), false);
        }
        if (mesh->getNumTriangles() == 0) return;
        out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        out.mesh = std::move(mesh);
        return;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // Bullet keeps its scaling positive: a mirrored hull has its points mirrored instead.
    out.scalesInPlace = scale.x >= 0.0f && scale.y >= 0.0f && scale.z >= 0.0f;
    for (const glm::vec3& v : vertices_) hull->addPoint(detail::ToBt(out.scalesInPlace ? v : v * scale), false);
    // A thin margin keeps the hull close to the mesh; Bullet's default would inflate small pieces.
    // Set before the bounds are cached, which include it (and the inertia is taken from them).
    hull->setMargin(0.01f);
    if (out.scalesInPlace) hull->setLocalScaling(detail::ToBt(scale));
    hull->recalcLocalAabb();
    out.shape = std::move(hull);
}

}  // namespace engine
