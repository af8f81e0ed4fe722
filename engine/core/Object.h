// Object: base of everything that lives in a scene (game objects and components).
// Each object carries a life token that Ref<T> watches, so a handle reads empty
// once the object is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

struct LifeToken {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique per process, never reused; also the creation order.
    uint64_t InstanceId() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

    // Set when a delayed destroy has been asked for; the object still lives until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    void MarkDestroyPending() { destroyPending_ = true; }
    void KillLifeToken() { life_->object = nullptr; }

private:
    friend class Runtime;
    friend class GameObject;
    std::shared_ptr<LifeToken> life_;
    uint64_t instanceId_;
    bool destroyPending_ = false;
};

}  // namespace engine
