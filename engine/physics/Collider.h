// Collider: base of the collision shapes a game object carries (box, sphere, capsule, mesh).
// Owned by its GameObject; while enabled on an active object it is registered with the PhysicsWorld,
// which builds its Bullet object lazily before the next step or query. Without a live Rigidbody on the
// object or a parent it is static; a static collider moved by its transform follows at the next step.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace detail {
struct ColliderBinding;
struct ShapeBuilder;
}  // namespace detail

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The live Rigidbody on this object or the nearest parent that has one, or null (a static collider).
    Rigidbody* attachedRigidbody() const;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    int layer() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // A shape value changed: the Bullet shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // Builds the shape in the object's frame for the given world scale. `forDynamicBody` is true when the
    // shape will move with a non-kinematic body (concave meshes fall back to their hull there).
    virtual void BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool forDynamicBody) const = 0;

    bool isTrigger_ = false;
    std::unique_ptr<detail::ColliderBinding> binding_;
};

}  // namespace engine
