// SceneManager: scenes by build index and name, single and additive loads, unloads and the
// active scene. Owned by the Runtime. Scene contents come from registered builder functions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload: creeps to 0.9, then the scene activates and it is done.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr const char* kSurvivorsSceneName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void RegisterScene(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const;
    int BuildIndexOf(const std::string& name) const;
    std::string NameOf(int buildIndex) const;

    // Single: at the end of this frame every loaded scene (survivors excepted) is replaced.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene right now (tests and start-up); returns it, or null for an unknown index.
    Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    // An empty scene made by code (tests, tools); it becomes active if none is.
    Scene& CreateScene(std::string name);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene& scene);
    int sceneCount() const;  // loaded scenes, survivors excluded
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Loaded scenes in load order, survivors last.
    std::vector<Scene*> LoadedScenes() const;
    Scene& Survivors();
    void DontDestroyOnLoad(GameObject& object);

    // Listeners: (previous active, new active) and (scene, mode).
    void OnActiveSceneChanged(std::function<void(Scene*, Scene*)> listener);
    void OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener);
    void OnSceneUnloaded(std::function<void(Scene&)> listener);

    // Counts every scene made, loaded or unloaded by any manager (and every manager made or gone), so
    // that a lookup among loaded scenes can remember its answer until the set of scenes changes.
    static uint64_t LoadGeneration() { return loadGeneration_; }

    // Called by the Runtime once per frame at its end.
    void EndOfFrame();
    void UnloadAll();
    // Teardown: listeners are not told about the final unload.
    void ClearListeners() {
        activeChanged_.clear();
        loaded_.clear();
        unloaded_.clear();
    }

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct PendingAsync {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
        Scene* scene = nullptr;
    };

    const Entry* FindEntry(int buildIndex) const;
    Scene* Build(const Entry& entry, LoadSceneMode mode);
    void Unload(Scene& scene);
    void SetActiveInternal(Scene* scene);

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
    int pendingSingle_ = -1;
    std::vector<PendingAsync> pendingAsync_;
    std::vector<std::function<void(Scene*, Scene*)>> activeChanged_;
    std::vector<std::function<void(Scene&, LoadSceneMode)>> loaded_;
    std::vector<std::function<void(Scene&)>> unloaded_;
    static inline uint64_t loadGeneration_ = 1;
};

}  // namespace engine
