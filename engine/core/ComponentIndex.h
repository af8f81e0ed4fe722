// ComponentIndex: one scene's components grouped by the types somebody looked up, kept in scene
// order (object, then attach order). Owned by its Scene; updated as components and objects come
// and go, so a look-up by type reads a short list instead of walking every object.
#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentCast.h"

namespace engine {

class Component;
class GameObject;

class ComponentIndex {
public:
    using Matches = bool (*)(const Component&);

    template <class T>
    static bool IsA(const Component& c) {
        return ComponentCast::To<T>(&c) != nullptr;
    }

    // The list for a type; the first call per type fills it from the objects given.
    template <class T, class Objects>
    const std::vector<Component*>& Of(const Objects& objects) {
        auto it = entries_.find(std::type_index(typeid(T)));
        if (it != entries_.end()) return it->second.items;
        return Fill(std::type_index(typeid(T)), &IsA<T>, objects);
    }

    void Added(Component& c);
    void Removed(Component& c);
    void AddedObject(GameObject& go);
    void RemovedObject(GameObject& go);

private:
    struct Entry {
        Matches matches;
        std::vector<Component*> items;
    };

    template <class Objects>
    const std::vector<Component*>& Fill(std::type_index type, Matches matches, const Objects& objects) {
        Entry& e = entries_[type];
        e.matches = matches;
        for (const auto& go : objects)
            if (go) Collect(*go, e);
        return e.items;
    }
    static void Collect(const GameObject& go, Entry& e);

    std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace engine
