#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Once the operation is done its list is not read again, so a late callback runs here at once.
void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (done_) {
        callback();
        return;
    }
    completed_.push_back(std::move(callback));
}

SceneManager::SceneManager() {
    survivors_ = std::make_unique<Scene>(kSurvivorsSceneName, -1, 0);
    survivors_->loaded_ = true;
    ++loadGeneration_;
}

// The counter is shared by all managers, so an answer remembered from this one goes stale when it
// dies.
SceneManager::~SceneManager() { ++loadGeneration_; }

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.buildIndex == buildIndex; });
    if (it != entries_.end()) {
        it->name = std::move(name);
        it->builder = std::move(builder);
        return;
    }
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

bool SceneManager::HasScene(int buildIndex) const { return FindEntry(buildIndex) != nullptr; }

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.buildIndex;
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    const Entry* e = FindEntry(buildIndex);
    return e ? e->name : std::string();
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!FindEntry(buildIndex)) {
        Log::Error("SceneManager: no scene with build index {}", buildIndex);
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // A later request in the same frame overwrites this one, so the last single load wins.
        pendingSingle_ = buildIndex;
    } else {
        auto op = std::make_shared<AsyncOperation>();
        // Starting at 0.9 skips the creeping, so the next EndOfFrame that reaches this entry
        // builds the scene.
        op->progress_ = 0.9f;
        pendingAsync_.push_back({buildIndex, mode, op});
    }
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: no scene named '{}'", name);
        return;
    }
    LoadScene(index, mode);
}

Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    const Entry* e = FindEntry(buildIndex);
    if (!e) {
        Log::Error("SceneManager: no scene with build index {}", buildIndex);
        return nullptr;
    }
    return Build(*e, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!FindEntry(buildIndex)) {
        Log::Error("SceneManager: no scene with build index {}", buildIndex);
        // An unknown index still returns an operation, already finished, so callers can poll it
        // without a null check.
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    pendingAsync_.push_back({buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<AsyncOperation>();
    // The index and mode only fill the struct; an unload is driven by the scene pointer.
    PendingAsync p{scene.buildIndex(), LoadSceneMode::Additive, op};
    p.unload = true;
    p.scene = &scene;
    pendingAsync_.push_back(p);
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), -1, nextHandle_++));
    Scene& s = *scenes_.back();
    s.loaded_ = true;
    ++loadGeneration_;
    if (!active_) SetActiveInternal(&s);
    return s;
}

Scene* SceneManager::Build(const Entry& entry, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Copy: unloading edits the list.
        std::vector<Scene*> old;
        for (auto& s : scenes_) old.push_back(s.get());
        // Each unload may move the active scene. With A (active) and B loaded, listeners hear A to
        // B, B to null, then null to the new scene.
        for (Scene* s : old) Unload(*s);
    }
    scenes_.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex, nextHandle_++));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    ++loadGeneration_;
    if (mode == LoadSceneMode::Single || !active_) SetActiveInternal(scene);
    {
        // Objects keep their authored fields before any Awake runs.
        Scene* previousActive = active_;
        // Set directly rather than through SetActiveInternal, so listeners hear nothing of this
        // temporary switch.
        active_ = scene;  // objects made by the builder land in the new scene
        Runtime::BuildScope scope;
        entry.builder(*scene);
        // Restored before the build scope closes, so the delayed Awake calls see the real active
        // scene. An additive load thus leaves the active scene as it was.
        active_ = previousActive;
    }
    // Bumped again because a lookup made during the build may have remembered an answer from a
    // half-filled scene.
    ++loadGeneration_;
    for (auto& l : loaded_) l(*scene, mode);
    return scene;
}

// Ignores a scene that is not in scenes_, the survivors included. Unload listeners get the scene
// with its roots destroyed but its name and index still readable.
void SceneManager::Unload(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    Runtime& rt = Runtime::Current();
    for (GameObject* root : scene.GetRootGameObjects()) rt.DestroyObjectNow(*root);
    scene.loaded_ = false;
    ++loadGeneration_;
    for (auto& l : unloaded_) l(scene);
    // Searched again, since a listener that creates a scene can grow the vector and invalidate the
    // first iterator.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Keeps the scene alive until this method returns, so active-scene listeners get a valid
    // previous pointer.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene) SetActiveInternal(scenes_.empty() ? nullptr : scenes_.front().get());
}

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) Unload(*scenes_.back());
    Runtime& rt = Runtime::Current();
    for (GameObject* root : survivors_->GetRootGameObjects()) rt.DestroyObjectNow(*root);
    survivors_->Compact();
}

void SceneManager::SetActiveInternal(Scene* scene) {
    if (scene == active_) return;
    Scene* previous = active_;
    // Assigned before the listeners run, so GetActiveScene already agrees with what they are told.
    active_ = scene;
    for (auto& l : activeChanged_) l(previous, scene);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || &scene == survivors_.get()) return false;
    SetActiveInternal(&scene);
    return true;
}

int SceneManager::sceneCount() const { return static_cast<int>(scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
    return scenes_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(survivors_.get());
    return out;
}

Scene& SceneManager::Survivors() { return *survivors_; }

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects ('{}')", object.name());
        return;
    }
    if (&object.scene() == survivors_.get()) return;
    std::vector<GameObject*> subtree{&object};
    // Walks by index because push_back can reallocate the vector. A root with children A and B,
    // where A has child C, gives root, A, B, C.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
    for (GameObject* go : subtree) {
        // Take relies on the object's old scene and slot, so it must come before scene_ is changed
        // and Adopt writes a new slot.
        auto owned = go->scene_->Take(*go);
        go->scene_ = survivors_.get();
        survivors_->Adopt(std::move(owned));
    }
}

void SceneManager::OnActiveSceneChanged(std::function<void(Scene*, Scene*)> listener) {
    activeChanged_.push_back(std::move(listener));
}
void SceneManager::OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener) {
    loaded_.push_back(std::move(listener));
}
void SceneManager::OnSceneUnloaded(std::function<void(Scene&)> listener) { unloaded_.push_back(std::move(listener)); }

void SceneManager::EndOfFrame() {
    if (pendingSingle_ >= 0) {
        const int index = pendingSingle_;
        pendingSingle_ = -1;
        // A single load also cancels additive loads still creeping.
        for (auto& p : pendingAsync_) {
            if (!p.unload) {
                p.op->done_ = true;
                p.op->progress_ = 1.0f;
            }
        }
        pendingAsync_.erase(
            std::remove_if(pendingAsync_.begin(), pendingAsync_.end(), [](const PendingAsync& p) { return !p.unload; }),
            pendingAsync_.end());
        if (const Entry* e = FindEntry(index)) Build(*e, LoadSceneMode::Single);
    }
    // Asynchronous work advances one notch per frame: 0.3, 0.6, 0.9, then activation.
    std::vector<PendingAsync> work;
    work.swap(pendingAsync_);
    std::vector<PendingAsync> keep;
    for (auto& p : work) {
        if (p.op->progress_ < 0.9f - 1e-6f) {
            p.op->progress_ = std::min(0.9f, p.op->progress_ + 0.3f);
            keep.push_back(p);
            continue;
        }
        if (p.unload) {
            if (p.scene) Unload(*p.scene);
        } else if (const Entry* e = FindEntry(p.buildIndex)) {
            Build(*e, p.mode);
        }
        p.op->progress_ = 1.0f;
        p.op->done_ = true;
        auto callbacks = std::move(p.op->completed_);
        for (auto& cb : callbacks) cb();
    }
    for (auto& p : pendingAsync_) keep.push_back(p);  // queued by callbacks
    pendingAsync_ = std::move(keep);
    for (auto& s : scenes_) s->Compact();
    survivors_->Compact();
}

}  // namespace engine
