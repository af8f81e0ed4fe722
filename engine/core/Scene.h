// Scene: a set of game objects loaded together (the loader, an island, or the objects that
// survive loads). Owned by the SceneManager; owns its objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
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
    // Every live object in creation order.
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const;

    // Engine internals: ownership moves between scenes, removal after destroy.
    std::unique_ptr<GameObject> Take(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    void Compact();

private:
    friend class SceneManager;
    friend class Runtime;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool needsCompact_ = false;
};

}  // namespace engine
