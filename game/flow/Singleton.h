// Singleton<T>: base of a scene singleton. Instance() finds the first active T among the loaded
// scenes on first use and caches it until it is destroyed, so it is found again after a load.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instance) instance = engine::Ref<T>(engine::Runtime::FindFirst<T>());
        return instance.Get();
    }
    static bool HasInstance() { return Instance() != nullptr; }

protected:
    // The cache is a handle: a destroyed singleton reads empty and is searched again.
    static inline engine::Ref<T> instance;
};

}  // namespace game
