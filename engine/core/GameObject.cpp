#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first, while the object they point to still exists.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Current();
    // A parent's scene wins, then the active scene; with neither, a new one is made. Starting in
    // the parent's scene means parenting needs no move between scenes.
    Scene* scene = parent ? &parent->gameObject().scene() : rt.scenes().GetActiveScene();
    if (!scene) scene = &rt.scenes().CreateScene("Untitled");
    GameObject& go = scene->CreateObject(std::move(name));
    if (parent) go.transform().SetParent(parent, ParentMode::KeepLocal);
    return go;
}

// Searches the loaded scenes object by object and returns the first match, so with duplicate names
// the order of scenes and objects decides. Inactive objects and those awaiting destruction are
// passed over.
GameObject* GameObject::Find(const std::string& name) {
    for (Scene* scene : Runtime::Current().scenes().LoadedScenes())
        for (GameObject* go : scene->AllObjects())
            if (go->activeInHierarchy() && !go->IsDestroyPending() && go->name() == name) return go;
    return nullptr;
}

bool GameObject::IsInScene() const {
    return sceneSlot_ < scene_->objects_.size() && scene_->objects_[sceneSlot_].get() == this;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (IsInScene()) scene_->index_.Added(ref);
    Runtime::Current().ComponentAdded(ref);
}

void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    if (IsInScene()) scene_->index_.Removed(component);
    components_.erase(it);
    ++componentsVersion_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // This is the object's own switch; under an inactive parent, turning it on leaves
    // activeInHierarchy_ false.
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // First settle every flag of the subtree, then tell the components, so callbacks see one state.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        const Transform* p = go->transform_.parent();
        // Reads the parent's flag, so a parent must be settled before its children; the stack
        // takes them in that order.
        const bool now = go->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (now != go->activeInHierarchy_) {
            go->activeInHierarchy_ = now;
            changed.push_back(go);
        } else if (go != this) {
            continue;  // nothing changes below an unchanged descendant
        }
        const auto& kids = go->transform_.children();
        // Pushed in reverse so that the first child is popped first and changes are reported in
        // hierarchy order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    Runtime& rt = Runtime::Current();
    for (GameObject* go : changed) rt.ObjectActivationChanged(*go);
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    if (p && &p->gameObject().scene() != scene_) {
        // Children live in their parent's scene: move the whole subtree over.
        Scene& target = p->gameObject().scene();
        std::vector<GameObject*> subtree{this};
        // Goes by index because the list grows during the loop, which would invalidate iterators.
        for (size_t i = 0; i < subtree.size(); ++i)
            for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
        for (GameObject* go : subtree) {
            // Ownership passes through this local: the old scene lets go, the pointer is updated,
            // then the new scene takes over.
            auto owned = go->scene_->Take(*go);
            go->scene_ = &target;
            target.Adopt(std::move(owned));
        }
    }
    // Needed even within one scene, as the new parent may be inactive.
    RefreshActiveInHierarchy();
}

int GameObject::RootIndex() const {
    int index = 0;
    for (GameObject* go : scene_->GetRootGameObjects()) {
        if (go == this) return index;
        ++index;
    }
    // The object is not a root of its scene.
    return -1;
}

}  // namespace engine
