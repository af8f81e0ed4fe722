// Runtime: the running engine instance. Owns the scene manager, time, the behaviour lists,
// routines, named calls and the engine modules (physics, tweens, input, audio, render...),
// and steps one frame at a time. Exactly one is current per process (tests make their own).
//
// One frame (Tick), in this order:
//   1. time advances (scaled by timeScale, clamped to maximumDeltaTime)
//   2. modules' BeginFrame (input)
//   3. zero or more fixed steps of 0.02 s: pending Start, FixedUpdate, modules' FixedStep
//      (physics step, then trigger events)
//   4. pending Start, Update
//   5. routines and named calls
//   6. modules' AfterUpdate (tweens, delayed calls)
//   7. LateUpdate
//   8. modules' Render, then OnGUI
//   9. end of frame: routines waiting for it, delayed destroys, scene loads and unloads
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

// An engine service stepped by the frame loop. Lower order runs first within a phase.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // An object is about to be destroyed (its components are still intact).
    virtual void OnObjectDestroying(GameObject& /*object*/) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    SceneManager& scenes() { return *sceneManager_; }
    TimeState& time() { return time_; }

    // Steps one frame of the given real duration.
    void Tick(float realDeltaSeconds);

    // Modules are created on first use and live as long as the runtime. Each module type has a
    // slot number of its own, so that the look-ups game code makes every frame index a short list.
    template <class M>
    M& Module() {
        if (M* found = FindModule<M>()) return *found;
        auto owned = std::make_unique<M>();
        M& ref = *owned;
        AddModule(ModuleSlot<M>(), std::move(owned));
        return ref;
    }
    template <class M>
    M* FindModule() {
        const size_t slot = ModuleSlot<M>();
        return slot < modules_.size() ? static_cast<M*>(modules_[slot].get()) : nullptr;
    }
    template <class M>
    M& InstallModule(std::unique_ptr<M> module) {
        M& ref = *module;
        AddModule(ModuleSlot<M>(), std::move(module));
        return ref;
    }

    // Destroy at the end of this frame, or now.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    static void DestroyImmediate(GameObject& object);
    static void DestroyImmediate(Component& component);

    // First component of type T among loaded scenes (survivors included), in load and creation order.
    // Each scene keeps its components by looked-up type, so this reads a short list, not every object.
    template <class T>
    static T* FindFirst(bool includeInactive = false) {
        SceneManager& sm = *Current().sceneManager_;
        const int count = sm.sceneCount();
        for (int i = 0; i <= count; ++i) {
            Scene& scene = i < count ? *sm.GetSceneAt(i) : sm.Survivors();
            for (Component* c : scene.ComponentsOf<T>())
                if (Wanted(*c, includeInactive)) return AsType<T>(c);
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> out;
        SceneManager& sm = *Current().sceneManager_;
        const int count = sm.sceneCount();
        for (int i = 0; i <= count; ++i) {
            Scene& scene = i < count ? *sm.GetSceneAt(i) : sm.Survivors();
            for (Component* c : scene.ComponentsOf<T>())
                if (Wanted(*c, includeInactive)) out.push_back(AsType<T>(c));
        }
        return out;
    }

    // While a build scope is open, Awake/OnEnable of new components wait until it closes, so that
    // a scene or template can set every authored field first.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Application notifications, sent to every live behaviour.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    // Runs OnApplicationQuit everywhere, then tears every scene down (OnDisable, OnDestroy).
    void Quit();
    void RunGuiPass();

    // App settings read through Application.
    int targetFrameRate = -1;
    int vSyncCount = 1;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    bool focused = true;
    bool quitRequested = false;

    // Engine internals used by GameObject and Behaviour.
    void RefreshBehaviour(Behaviour& b);
    void ComponentAdded(Component& c);
    void ObjectActivationChanged(GameObject& go);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine, std::string name);
    void StopRoutines(Behaviour& owner, const std::string* name);
    void StopRoutine(const RoutineHandle& handle);
    void AddTimedCall(Behaviour& owner, std::string name, double delay, double rate, std::function<void()> call);
    void CancelTimedCalls(const Behaviour& owner, const std::string* name);
    bool HasTimedCall(const Behaviour& owner, const std::string& name) const;
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    size_t LiveBehaviourCount() const;

private:
    // Live behaviours in call order, by (ExecutionOrder, InstanceId); nulls are slots emptied while a
    // pass walks the list. One list holds every live behaviour; one per frame callback holds those
    // whose type overrides it, so a pass calls no empty callback.
    struct LiveList {
        explicit LiveList(uint16_t c = 0) : callback(c) {}
        uint16_t callback;  // 0: every live behaviour
        std::vector<Behaviour*> items;
        bool holes = false;
        bool Holds(const Behaviour& b) const { return callback == 0 || (b.callbacks() & callback) != 0; }
    };
    struct TimedCall {
        uint64_t ownerId;
        const Behaviour* owner;
        std::string name;
        double at;
        double rate;  // <= 0: once
        std::function<void()> call;
        bool cancelled = false;
    };

    static bool Wanted(const Component& c, bool includeInactive) {
        const GameObject& go = c.gameObject();
        return !go.IsDestroyPending() && (includeInactive || go.activeInHierarchy());
    }
    template <class T>
    static T* AsType(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);  // an interface: one cast for the one answer
    }

    template <class M>
    static size_t ModuleSlot() {
        static const size_t slot = NewModuleSlot();
        return slot;
    }
    static size_t NewModuleSlot();
    void AddModule(size_t slot, std::unique_ptr<RuntimeModule> module);
    // The modules in phase order, sorted again only after one was added.
    const std::vector<RuntimeModule*>& PhaseOrder();
    void RunPendingStarts();
    template <class F>
    void ForEachLive(LiveList& list, F&& f);
    void DropHoles();
    void ResumeRoutines(bool endOfFrame);
    void RunTimedCalls();
    void RunDelayedDestroys();
    void Deactivate(Behaviour& b);
    void Register(Behaviour& b);
    void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);

    std::unique_ptr<SceneManager> sceneManager_;
    TimeState time_;
    double fixedAccumulator_ = 0.0;

    LiveList live_;
    LiveList fixedUpdates_{Behaviour::kFixedUpdate};
    LiveList updates_{Behaviour::kUpdate};
    LiveList lateUpdates_{Behaviour::kLateUpdate};
    LiveList guis_{Behaviour::kOnGUI};
    LiveList* const lists_[5] = {&live_, &fixedUpdates_, &updates_, &lateUpdates_, &guis_};
    std::vector<Behaviour*> liveAdded_;  // enabled while a pass walks: they join every list after it
    bool iterating_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    int buildDepth_ = 0;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<TimedCall> timedCalls_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::vector<std::unique_ptr<RuntimeModule>> modules_;  // by slot
    std::vector<RuntimeModule*> moduleOrder_;              // by creation
    std::vector<RuntimeModule*> phaseOrder_;
    bool phaseOrderStale_ = false;
    Runtime* previous_ = nullptr;
};

// Builds a fresh object tree from a named template (a builder function) under the given parent.
using Template = std::function<GameObject&(Transform* parent)>;
GameObject& Instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
