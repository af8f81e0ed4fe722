// Singleton<T>: base of a scene singleton. Instance() finds the first active T among the loaded
// scenes on first use and caches it until it is destroyed, so it is found again after a load.
// A lookup that finds none is remembered until the loaded scenes change or a T is made or enabled
// (a subclass that overrides OnEnable calls Singleton<T>::OnEnable first).
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* t = instance.Get()) return t;
        // Scenes without the object ask every frame (the settings lookups above all); one scan of
        // the scene per load answers them all.
        const uint64_t generation = engine::SceneManager::LoadGeneration();
        if (absentAt_ == generation) return nullptr;
        instance = engine::Ref<T>(engine::Runtime::FindFirst<T>());
        T* found = instance.Get();
        absentAt_ = found ? 0 : generation;
        return found;
    }
    static bool HasInstance() { return Instance() != nullptr; }

protected:
    // A T made or enabled after a lookup came back empty may be the one that was missing.
    Singleton() { absentAt_ = 0; }
    void OnEnable() override { absentAt_ = 0; }

    // The cache is a handle: a destroyed singleton reads empty and is searched again.
    static inline engine::Ref<T> instance;

private:
    static inline uint64_t absentAt_ = 0;  // load generation of the last empty lookup, 0 for none
};

}  // namespace game
