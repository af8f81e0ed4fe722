// Component: a piece of behaviour or data attached to one GameObject, which owns it.
// Created through GameObject::AddComponent; destroyed with its object or by Destroy.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // Components with a lower order run each callback earlier; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
