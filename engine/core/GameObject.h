// GameObject: a named scene object with a Transform, a tag, a layer and its components.
// Owned by its Scene; it owns its components. Create with GameObject::Create, destroy with
// Runtime::Destroy / DestroyImmediate.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // New object in the parent's scene, or in the active scene without a parent.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // First active object of that name among loaded scenes, or null.
    static GameObject* Find(const std::string& name);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        assert(layer >= 0 && layer < 32);
        if (layer != layer_) ++layerChanges_;
        layer_ = layer;
    }
    // Counts every change of any object's layer in the process, for whoever caches layers (the
    // physics world's pair filter) to know when to look at them all again.
    static uint64_t LayerChangeCount() { return layerChanges_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // Position in the scene's creation order; a move to another scene takes a new one at its end.
    uint64_t sceneOrder() const { return sceneOrder_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        if constexpr (std::is_base_of_v<Behaviour, T>) ref.callbacks_ = Behaviour::CallbacksOf<T>();
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c)
                if (auto* t = ComponentCast::To<T>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c)
                if (auto* t = ComponentCast::To<T>(c.get())) out.push_back(t);
        return out;
    }

    // This object and its descendants, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : transform_.children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or removed, so per-object caches know when to refresh.
    uint32_t componentsVersion() const { return componentsVersion_; }

    // Engine internals.
    void OnParentChanged();
    int RootIndex() const;
    void RemoveComponent(Component& component);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    bool IsInScene() const;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (c)
                if (auto* t = ComponentCast::To<T>(c.get())) out.push_back(t);
        for (const Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    size_t sceneSlot_ = 0;  // index in the scene's object list, for O(1) removal
    uint64_t sceneOrder_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
};

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine
