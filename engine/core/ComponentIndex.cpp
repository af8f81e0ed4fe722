#include "engine/core/ComponentIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

bool Before(const Component* a, const Component* b) {
    const uint64_t oa = a->gameObject().sceneOrder(), ob = b->gameObject().sceneOrder();
    return oa != ob ? oa < ob : a->InstanceId() < b->InstanceId();
}

void Insert(std::vector<Component*>& items, Component& c) {
    // New components almost always belong at the end.
    if (items.empty() || Before(items.back(), &c)) {
        items.push_back(&c);
        return;
    }
    items.insert(std::upper_bound(items.begin(), items.end(), &c, Before), &c);
}

void Erase(std::vector<Component*>& items, Component& c) {
    auto it = std::lower_bound(items.begin(), items.end(), &c, Before);
    if (it != items.end() && *it == &c) {
        items.erase(it);
        return;
    }
    items.erase(std::remove(items.begin(), items.end(), &c), items.end());
}

}  // namespace

void ComponentIndex::Collect(const GameObject& go, Entry& e) {
    for (const auto& c : go.components())
        if (c && e.matches(*c)) e.items.push_back(c.get());
}

void ComponentIndex::Added(Component& c) {
    for (auto& [type, e] : entries_)
        if (e.matches(c)) Insert(e.items, c);
}

void ComponentIndex::Removed(Component& c) {
    for (auto& [type, e] : entries_)
        if (e.matches(c)) Erase(e.items, c);
}

void ComponentIndex::AddedObject(GameObject& go) {
    for (const auto& c : go.components())
        if (c) Added(*c);
}

void ComponentIndex::RemovedObject(GameObject& go) {
    for (const auto& c : go.components())
        if (c) Removed(*c);
}

}  // namespace engine
