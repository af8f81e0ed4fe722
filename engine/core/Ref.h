// Ref<T>: a handle to a scene object or component that reads empty once its target is destroyed.
// Anything kept past the current call is held as a Ref; raw pointers are borrowed for one call.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        if (!target) {
            token_.reset();
            ptr_ = nullptr;
            return;
        }
        // Works for interfaces too: the concrete object must derive from Object. Handles are made in
        // per-step paths (trigger events, queries), so the cross-cast is only paid for interfaces.
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) object = target;
        else object = dynamic_cast<const Object*>(target);
        token_ = object ? object->Life() : nullptr;
        ptr_ = target;
    }

    T* Get() const { return (token_ && token_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
