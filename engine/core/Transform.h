// Transform: position, rotation and scale of a game object, and its place in the hierarchy.
// Every GameObject owns exactly one. Conventions of the whole engine:
//   left-handed axes: +x right, +y up, +z forward (a camera looks along its +z);
//   Euler angles are in degrees and apply z first, then x, then y (q = qY * qX * qZ),
//   read back in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class TransformObserver;

enum class ParentMode {
    KeepWorld,  // the object stays where it is in the world
    KeepLocal,  // local values are kept and now read relative to the new parent
    ZeroLocal,  // local position and rotation reset to zero, scale to one
};

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // Local pose, relative to the parent.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about the local axes
    // Turns the object so that its forward axis points at the target.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, ParentMode mode = ParentMode::KeepWorld);
    void SetParent(Transform* newParent, bool worldPositionStays) {
        SetParent(newParent, worldPositionStays ? ParentMode::KeepWorld : ParentMode::KeepLocal);
    }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Counts every change of any transform's pose or parent in the process: whoever mirrors
    // transforms (the physics world) and kept the count at its last look knows whether anything
    // can have moved since.
    static uint64_t ChangeCount() { return changeCount_; }

    // An observer is told of this transform's changes (its parents' included) until removed; it
    // must be removed before either goes away. Adding reads the matrix, so the next change is told.
    void AddObserver(TransformObserver& observer);
    void RemoveObserver(TransformObserver& observer);

    // Euler helpers shared by tweens and tests.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty() const;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    TransformObserver* observers_ = nullptr;  // a short chain through TransformObserver::nextObserver_
    static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
