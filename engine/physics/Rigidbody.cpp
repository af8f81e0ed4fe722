/*
 * Gives game code the motion and property controls of a body whose Bullet counterpart may not
 * exist yet. Settings live in the component's own fields, and the world held in binding_ is told
 * when they change so it can update the Bullet side. Velocities have two homes: Bullet's value
 * counts while a non-kinematic body exists, and the cached fields serve otherwise. Position and
 * rotation targets wait in binding_ until the world applies them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace detail;

namespace {

// Gives 1 for a free axis and 0 for a frozen one, ready to multiply in. With only FreezePositionY
// set the mask is (1, 0, 1), so a velocity of (2, 3, 4) becomes (2, 0, 4).
glm::vec3 LinearMask(RigidbodyConstraints k) {
    return {HasAll(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAll(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAll(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

glm::vec3 AngularMask(RigidbodyConstraints k) {
    return {HasAll(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAll(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAll(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() : binding_(std::make_unique<BodyBinding>()) {}

// The world keeps raw pointers to registered bodies, so a body still registered must leave before
// its memory goes. binding_ is still usable here because members are destroyed after the
// destructor body.
Rigidbody::~Rigidbody() {
    if (binding_->registered && binding_->world) binding_->world->Unregister(*this);
}

void Rigidbody::OnEnable() { Runtime::Current().Module<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (binding_->registered && binding_->world) binding_->world->Unregister(*this);
}

// An actual change of type drops both cached velocities; setting the same value again leaves them
// alone. The new flag is stored before the world is called.
void Rigidbody::SetIsKinematic(bool value) {
    if (value == isKinematic_) return;
    isKinematic_ = value;
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
    if (binding_->world) binding_->world->BodyTypeChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    if (value == useGravity_) return;
    useGravity_ = value;
    if (binding_->world) binding_->world->BodyPropertiesChanged(*this);
}

void Rigidbody::SetMass(float value) {
    // The negated test catches NaN as well as zero and negatives, so SetMass(-5) stores 0.0001.
    // AddForce and AddTorque divide by mass_ and rely on it being above zero.
    if (!(value > 0.0f)) value = 1e-4f;
    if (value == mass_) return;
    mass_ = value;
    if (binding_->world) binding_->world->BodyPropertiesChanged(*this);
}

void Rigidbody::SetDrag(float value) {
    drag_ = value < 0.0f ? 0.0f : value;
    if (binding_->world) binding_->world->BodyPropertiesChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = value < 0.0f ? 0.0f : value;
    if (binding_->world) binding_->world->BodyPropertiesChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    // Motion along newly frozen axes is removed at once from both copies. Bullet's linear and
    // angular factors scale applied forces and impulses, not speed the body already has.
    velocity_ *= LinearMask(value);
    angularVelocity_ *= AngularMask(value);
    if (btRigidBody* body = binding_->body.get()) {
        body->setLinearVelocity(body->getLinearVelocity() * ToBt(LinearMask(value)));
        body->setAngularVelocity(body->getAngularVelocity() * ToBt(AngularMask(value)));
    }
    if (binding_->world) binding_->world->BodyPropertiesChanged(*this);
}

// Forces and contacts change the velocity inside Bullet without touching velocity_, so the cached
// field can be stale while a dynamic body exists.
glm::vec3 Rigidbody::velocity() const {
    if (binding_->body && !isKinematic_) return ToGlm(binding_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = v * LinearMask(constraints_);
    if (binding_->body && !isKinematic_) {
        binding_->body->setLinearVelocity(ToBt(velocity_));
        // Setting a velocity does not wake a sleeping Bullet body, so it has to be activated
        // explicitly.
        binding_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (binding_->body && !isKinematic_) return ToGlm(binding_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w * AngularMask(constraints_);
    if (binding_->body && !isKinematic_) {
        binding_->body->setAngularVelocity(ToBt(angularVelocity_));
        binding_->body->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* body = binding_->body.get();
    if (!body) {
        // No collider yet: only the velocity is kept, applied when the body appears.
        const float dt = Time::fixedDeltaTime();
        const glm::vec3 mask = LinearMask(constraints_);
        // With mass 2, dt 0.02 and 10 along a free axis, Force adds 0.1, Acceleration 0.2, Impulse
        // 5 and VelocityChange 10.
        switch (mode) {
            case ForceMode::Force: velocity_ += mask * force * dt / mass_; break;
            case ForceMode::Acceleration: velocity_ += mask * force * dt; break;
            case ForceMode::Impulse: velocity_ += mask * force / mass_; break;
            case ForceMode::VelocityChange: velocity_ += mask * force; break;
        }
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        // Bullet divides the force by mass when it steps, so multiplying by mass_ first cancels
        // that out.
        case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly bypasses the linear factor that Bullet applies to
            // forces and impulses, so it is multiplied in here to keep frozen axes still.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* body = binding_->body.get();
    if (!body) {
        const float dt = Time::fixedDeltaTime();
        const glm::vec3 mask = AngularMask(constraints_);
        switch (mode) {
            case ForceMode::Force: angularVelocity_ += mask * torque * dt / mass_; break;
            case ForceMode::Acceleration: angularVelocity_ += mask * torque * dt; break;
            case ForceMode::Impulse: angularVelocity_ += mask * torque / mass_; break;
            case ForceMode::VelocityChange: angularVelocity_ += mask * torque; break;
        }
        return;
    }
    const btVector3 t = ToBt(torque);
    const float dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Acceleration:
            // Applied to the velocity at once, with no inertia involved: 5 about a free axis with
            // dt 0.02 adds 0.1 rad/s. Force and Impulse go through Bullet's inertia tensor
            // instead.
            body->setAngularVelocity(body->getAngularVelocity() + t * dt * body->getAngularFactor());
            break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!binding_->world) {
        transform().SetPosition(p);  // not in any world: nothing else would ever apply it
        return;
    }
    // A second call before the move is applied replaces the target. Position and rotation have
    // separate flags, so either can be queued alone.
    binding_->pendingPosition = p;
    binding_->hasPendingPosition = true;
    binding_->world->QueueMove(*this);
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (!binding_->world) {
        transform().SetRotation(q);
        return;
    }
    binding_->pendingRotation = glm::normalize(q);
    binding_->hasPendingRotation = true;
    binding_->world->QueueMove(*this);
}

// Returns the queued target first, so relative moves add up before the step: from x = 1, calling
// MovePosition(position() + 1 on x) twice queues x = 3.
glm::vec3 Rigidbody::position() const {
    return binding_->hasPendingPosition ? binding_->pendingPosition : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return binding_->hasPendingRotation ? binding_->pendingRotation : transform().rotation();
}

// A body that is missing or outside the world reports false, not asleep.
bool Rigidbody::IsSleeping() const { return binding_->body && binding_->inWorld && !binding_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (binding_->body) binding_->body->activate(true);
}

}  // namespace engine
