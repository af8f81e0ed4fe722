#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *go;
    Adopt(std::move(go));
    return ref;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->transform().parent()) out.push_back(go.get());
    return out;
}

size_t Scene::ObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& go) { return go != nullptr; }));
}

std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
    const size_t slot = object.sceneSlot_;
    if (slot < objects_.size() && objects_[slot].get() == &object) {
        index_.RemovedObject(object);
        needsCompact_ = true;
        return std::move(objects_[slot]);
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->sceneSlot_ = objects_.size();
    object->sceneOrder_ = nextOrder_++;
    GameObject& go = *object;
    objects_.push_back(std::move(object));
    index_.AddedObject(go);
}

void Scene::Compact() {
    if (!needsCompact_) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    // [A, null, C] becomes [A, C], so C's slot must drop from 2 to 1 for Take to find it.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
    needsCompact_ = false;
}

}  // namespace engine
