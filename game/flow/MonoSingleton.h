// MonoSingleton<T>: base of a persistent singleton. Every persistent singleton lives on the one
// object named "DDOL", which survives scene loads; Instance() creates both on first use.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace game {

inline constexpr const char* kPersistentObjectName = "DDOL";

template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (_instance) return _instance.Get();
        engine::GameObject* ddol = engine::GameObject::Find(kPersistentObjectName);
        if (!ddol) {
            engine::Scene& survivors = engine::Runtime::Current().scenes().Survivors();
            ddol = &survivors.CreateObject(kPersistentObjectName);
        }
        T* component = ddol->GetComponent<T>();
        if (!component) component = &ddol->AddComponent<T>();
        _instance = engine::Ref<T>(component);
        return component;
    }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
