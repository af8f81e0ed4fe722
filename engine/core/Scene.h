// Scene: a set of game objects loaded together (the loader, an island, or the objects that
// survive loads). Owned by the SceneManager; owns its objects.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentIndex.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

    GameObject& CreateObject(std::string name);
    // Root objects in creation order (excluding ones already destroyed).
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every live object in creation order, read in place. Objects created while the range is read
    // are left out; objects destroyed meanwhile are skipped.
    class ObjectRange {
    public:
        class Iterator {
        public:
            Iterator(const std::vector<std::unique_ptr<GameObject>>* objects, size_t at, size_t end)
                : objects_(objects), at_(at), end_(end) {
                Skip();
            }
            GameObject* operator*() const { return (*objects_)[at_].get(); }
            Iterator& operator++() {
                ++at_;
                Skip();
                return *this;
            }
            // Only ever compared with end(): done once the (possibly shrunk) list is read.
            bool operator!=(const Iterator&) const { return at_ < end_; }

        private:
            void Skip() {
                end_ = std::min(end_, objects_->size());
                while (at_ < end_ && !(*objects_)[at_]) ++at_;
            }
            const std::vector<std::unique_ptr<GameObject>>* objects_;
            size_t at_;
            size_t end_;
        };
        explicit ObjectRange(const std::vector<std::unique_ptr<GameObject>>& objects)
            : objects_(&objects), end_(objects.size()) {}
        Iterator begin() const { return Iterator(objects_, 0, end_); }
        Iterator end() const { return Iterator(objects_, end_, end_); }

    private:
        const std::vector<std::unique_ptr<GameObject>>* objects_;
        size_t end_;
    };
    ObjectRange AllObjects() const { return ObjectRange(objects_); }
    size_t ObjectCount() const;

    // Live components of type T (or derived from it) in creation order, destroy-pending ones
    // included; the list is kept up to date, so reading it costs no walk.
    template <class T>
    const std::vector<Component*>& ComponentsOf() {
        return index_.Of<T>(objects_);
    }

    // Engine internals: ownership moves between scenes, removal after destroy.
    std::unique_ptr<GameObject> Take(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    void Compact();

private:
    friend class SceneManager;
    friend class Runtime;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool needsCompact_ = false;
    uint64_t nextOrder_ = 0;
    ComponentIndex index_;
};

}  // namespace engine
