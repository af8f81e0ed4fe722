/*
 * Connects a collider component to the physics world: enabling registers it, disabling or
 * destruction unregisters it, and changes in between are passed on. The binding records whether a
 * world currently holds it, and the calls to that world depend on this.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : binding_(std::make_unique<detail::ColliderBinding>()) {}

Collider::~Collider() {
    // Normally OnDisable has unregistered already; this covers teardown paths that skip it.
    if (binding_->registered && binding_->world) binding_->world->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (binding_->registered && binding_->world) binding_->world->ColliderTriggerChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the bound body is returned directly; otherwise it is searched for on
    // demand.
    if (binding_->registered) return binding_->body;
    return PhysicsWorld::FindLiveBody(*this);
}

const std::string& Collider::tag() const { return gameObject().tag(); }
bool Collider::CompareTag(const std::string& t) const { return gameObject().CompareTag(t); }
int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() { Runtime::Current().Module<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (binding_->registered && binding_->world) binding_->world->Unregister(*this);
}

void Collider::ShapeChanged() {
    // Marked even while unregistered, when no world is notified, so the binding still records the
    // stale shape.
    binding_->shapeDirty = true;
    if (binding_->registered && binding_->world) binding_->world->ColliderShapeChanged(*this);
}

}  // namespace engine
