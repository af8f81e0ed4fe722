#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;

struct LiveKey {
    int order;
    uint64_t id;
};

// Lower execution order first, then older instance first; ids are unique, so two behaviours do not
// tie.
bool LessKey(const Behaviour* a, const LiveKey& k) {
    const int oa = a->ExecutionOrder();
    return oa != k.order ? oa < k.order : a->InstanceId() < k.id;
}

}  // namespace

// Runtimes nest: the newest one is current and its destructor restores the one before, so they
// must be destroyed in reverse order of creation.
Runtime::Runtime() : sceneManager_(std::make_unique<SceneManager>()) {
    previous_ = g_current;
    g_current = this;
}

Runtime::~Runtime() {
    sceneManager_->ClearListeners();
    sceneManager_->UnloadAll();
    routines_.clear();
    timedCalls_.clear();
    // Modules go in reverse order of creation.
    phaseOrder_.clear();
    while (!moduleOrder_.empty()) {
        RuntimeModule* m = moduleOrder_.back();
        moduleOrder_.pop_back();
        for (auto& owned : modules_)
            if (owned.get() == m) {
                owned.reset();
                break;
            }
    }
    sceneManager_.reset();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    assert(g_current && "no Runtime is running");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

size_t Runtime::NewModuleSlot() {
    static size_t next = 0;
    return next++;
}

void Runtime::AddModule(size_t slot, std::unique_ptr<RuntimeModule> module) {
    if (slot >= modules_.size()) modules_.resize(slot + 1);
    // An installed module replaces the one before it in every phase too.
    if (RuntimeModule* old = modules_[slot].get()) std::erase(moduleOrder_, old);
    moduleOrder_.push_back(module.get());
    modules_[slot] = std::move(module);
    phaseOrderStale_ = true;
}

const std::vector<RuntimeModule*>& Runtime::PhaseOrder() {
    if (phaseOrderStale_) {
        phaseOrder_ = moduleOrder_;
        std::stable_sort(phaseOrder_.begin(), phaseOrder_.end(),
                         [](RuntimeModule* a, RuntimeModule* b) { return a->Order() < b->Order(); });
        phaseOrderStale_ = false;
    }
    return phaseOrder_;
}

// ---- behaviour bookkeeping ----------------------------------------------------------------

void Runtime::Register(Behaviour& b) {
    if (iterating_) {
        liveAdded_.push_back(&b);
        return;
    }
    const LiveKey key{b.ExecutionOrder(), b.InstanceId()};
    for (LiveList* list : lists_) {
        if (!list->Holds(b)) continue;
        auto it =
            std::lower_bound(list->items.begin(), list->items.end(), key, [](const Behaviour* a, const LiveKey& k) {
                return a ? LessKey(a, k) : true;  // holes only exist while a pass walks
            });
        list->items.insert(it, &b);
    }
}

void Runtime::DropHoles() {
    for (LiveList* list : lists_)
        if (list->holes) {
            std::erase(list->items, nullptr);
            list->holes = false;
        }
}

void Runtime::Deactivate(Behaviour& b) {
    b.live_ = false;
    for (LiveList* list : lists_) {
        if (!list->Holds(b)) continue;
        auto it = std::find(list->items.begin(), list->items.end(), &b);
        if (it != list->items.end()) {
            *it = nullptr;
            list->holes = true;
        }
    }
    std::erase(liveAdded_, &b);
    if (!iterating_) DropHoles();
    auto life = b.Life();
    b.OnDisable();
    if (!life->object) return;
    if (!b.gameObject().activeInHierarchy()) StopRoutines(b, nullptr);
}

// Brings one behaviour in line with its enabled flag and its object's activity, and can be called
// repeatedly. Awake runs on the first call with an active object, even if the behaviour is
// disabled; OnEnable and OnDisable follow changes of live_.
void Runtime::RefreshBehaviour(Behaviour& b) {
    if (buildDepth_ > 0 && !b.awake_) return;  // it waits in pendingAwake_
    GameObject& go = b.gameObject();
    if (!go.activeInHierarchy()) {
        if (b.live_) Deactivate(b);
        return;
    }
    auto life = b.Life();
    if (!b.awake_) {
        // Set before the call so that a nested refresh from inside Awake does not run it again.
        b.awake_ = true;
        b.Awake();
        if (!life->object) return;
    }
    // Read only now, since Awake may have disabled the behaviour or its object.
    const bool should = b.enabled_ && go.activeInHierarchy();
    if (should && !b.live_) {
        b.live_ = true;
        Register(b);
        // Start is not queued again once it has run, so re-enabling repeats OnEnable but not
        // Start.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            pendingStart_.emplace_back(&b);
        }
        b.OnEnable();
    } else if (!should && b.live_) {
        Deactivate(b);
    }
}

void Runtime::ComponentAdded(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(&c);
        return;
    }
    RefreshBehaviour(*b);
}

void Runtime::ObjectActivationChanged(GameObject& go) {
    // Copy: callbacks may add components.
    std::vector<Behaviour*> behaviours;
    for (const auto& c : go.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    auto life = go.Life();
    for (Behaviour* b : behaviours) {
        if (!life->object) return;
        RefreshBehaviour(*b);
    }
}

// While a scope is open, new behaviours get no Awake, so a whole object tree can be put together
// first. Scopes nest, and the outermost one releases the waiting behaviours.
Runtime::BuildScope::BuildScope() { ++Current().buildDepth_; }

Runtime::BuildScope::~BuildScope() {
    Runtime& rt = Current();
    if (--rt.buildDepth_ > 0) return;
    while (!rt.pendingAwake_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(rt.pendingAwake_);
        std::vector<Behaviour*> order;
        for (auto& r : batch)
            if (auto* b = dynamic_cast<Behaviour*>(r.Get())) order.push_back(b);
        std::stable_sort(order.begin(), order.end(), [](const Behaviour* a, const Behaviour* b) {
            return a->ExecutionOrder() != b->ExecutionOrder() ? a->ExecutionOrder() < b->ExecutionOrder()
                                                              : a->InstanceId() < b->InstanceId();
        });
        // Held as Refs because one Awake can destroy a behaviour later in the batch.
        std::vector<Ref<Behaviour>> refs(order.begin(), order.end());
        for (auto& r : refs)
            if (Behaviour* b = r.Get()) rt.RefreshBehaviour(*b);
    }
}

size_t Runtime::LiveBehaviourCount() const {
    return static_cast<size_t>(
               std::count_if(live_.items.begin(), live_.items.end(), [](const Behaviour* b) { return b != nullptr; })) +
           liveAdded_.size();
}

template <class F>
void Runtime::ForEachLive(LiveList& list, F&& f) {
    const bool outer = !iterating_;
    iterating_ = true;
    // The list neither grows nor shrinks while it is walked: new ones wait, removed ones leave holes.
    for (size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* b = list.items[i];
        if (b && b->live_ && b->started_) f(*b);
    }
    if (!outer) return;
    iterating_ = false;
    DropHoles();
    std::vector<Behaviour*> added;
    added.swap(liveAdded_);
    for (Behaviour* b : added)
        if (b->live_) Register(*b);
}

// Repeats until the queue is empty, so a behaviour enabled by another's Start is started in the
// same call. Each batch is sorted separately: one with order -5 queued during a batch still starts
// after that whole batch.
void Runtime::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStart_);
        std::vector<Behaviour*> order;
        for (auto& r : batch)
            if (Behaviour* b = r.Get()) order.push_back(b);
        std::stable_sort(order.begin(), order.end(), [](const Behaviour* a, const Behaviour* b) {
            return a->ExecutionOrder() != b->ExecutionOrder() ? a->ExecutionOrder() < b->ExecutionOrder()
                                                              : a->InstanceId() < b->InstanceId();
        });
        std::vector<Ref<Behaviour>> refs(order.begin(), order.end());
        for (auto& r : refs) {
            Behaviour* b = r.Get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_) continue;
            if (!b->live_) continue;  // queued again when it is next enabled
            b->started_ = true;
            b->Start();
        }
    }
}

// ---- frame ----------------------------------------------------------------------------------

void Runtime::Tick(float realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.unscaledTime += realDeltaSeconds;
    const float dt = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;

    // Each phase takes the modules fresh, so one created mid-frame joins the next phase (the list a
    // phase walks changes only when the next phase starts).
    for (RuntimeModule* m : PhaseOrder()) m->BeginFrame();

    fixedAccumulator_ += dt;
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        RunPendingStarts();
        ForEachLive(fixedUpdates_, [](Behaviour& b) { b.FixedUpdate(); });
        for (RuntimeModule* m : PhaseOrder()) m->FixedStep(static_cast<float>(step));
        time_.inFixedStep = false;
    }

    RunPendingStarts();
    ForEachLive(updates_, [](Behaviour& b) { b.Update(); });
    ResumeRoutines(false);
    RunTimedCalls();
    for (RuntimeModule* m : PhaseOrder()) m->AfterUpdate();
    ForEachLive(lateUpdates_, [](Behaviour& b) { b.LateUpdate(); });
    for (RuntimeModule* m : PhaseOrder()) m->Render();
    ResumeRoutines(true);
    for (RuntimeModule* m : PhaseOrder()) m->EndFrame();
    RunDelayedDestroys();
    sceneManager_->EndOfFrame();
}

void Runtime::RunGuiPass() {
    ForEachLive(guis_, [](Behaviour& b) { b.OnGUI(); });
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    focused = hasFocus;
    ForEachLive(live_, [&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachLive(live_, [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::Quit() {
    quitRequested = true;
    ForEachLive(live_, [](Behaviour& b) { b.OnApplicationQuit(); });
    sceneManager_->UnloadAll();
}

// ---- routines and timed calls ---------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine, std::string name) {
    if (!routine) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("Routine '{}' not started: object '{}' is inactive", name, owner.gameObject().name());
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->ownerId = owner.InstanceId();
    state->name = std::move(name);
    Routine::Handle h = routine.Release();
    h.promise().state = state.get();
    state->stack.push_back(h);
    // Listed before the first resume so that StopRoutines can find it while it runs.
    routines_.push_back(state);
    // A routine runs at once up to its first wait.
    state->running = true;
    h.resume();
    state->running = false;
    if (state->done || state->killed) {
        state->Kill();
    }
    return RoutineHandle(state);
}

void Runtime::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.Lock()) s->Kill();
}

void Runtime::StopRoutines(Behaviour& owner, const std::string* name) {
    for (auto& s : routines_)
        if (s->owner == &owner && s->ownerId == owner.InstanceId() && (!name || s->name == *name)) s->Kill();
}

// Resumes routines whose wait is over, at most once each per pass. The count is taken up front, so
// routines started during the pass wait for a later one.
void Runtime::ResumeRoutines(bool endOfFrame) {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        // A reference of its own: a resumed routine may start another and make routines_
        // reallocate.
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->done || s->killed || s->stack.empty()) continue;
        bool go = false;
        switch (s->wait) {
            case WaitKind::None: go = !endOfFrame; break;
            case WaitKind::NextFrame: go = !endOfFrame && time_.frameCount > s->waitFrame; break;
            case WaitKind::EndOfFrame: go = endOfFrame; break;
            case WaitKind::ScaledSeconds: go = !endOfFrame && time_.time + 1e-6 >= s->resumeAt; break;
            case WaitKind::RealSeconds: go = !endOfFrame && time_.unscaledTime + 1e-6 >= s->resumeAt; break;
            case WaitKind::Until: go = !endOfFrame && s->until && s->until(); break;
        }
        if (!go || s->killed) continue;
        // Cleared before resuming, because the routine sets its next wait during the resume.
        s->wait = WaitKind::None;
        s->until = nullptr;
        s->running = true;
        s->stack.back().resume();
        s->running = false;
        if (s->done || s->killed) s->Kill();
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->done || s->killed; }),
                    routines_.end());
}

// A rate of zero or less makes the call fire once; delay counts scaled time from now.
void Runtime::AddTimedCall(Behaviour& owner, std::string name, double delay, double rate, std::function<void()> call) {
    timedCalls_.push_back({owner.InstanceId(), &owner, std::move(name), time_.time + delay, rate, std::move(call)});
}

// Only marks entries, so a timed call can cancel others without shifting the list RunTimedCalls is
// walking.
void Runtime::CancelTimedCalls(const Behaviour& owner, const std::string* name) {
    for (auto& c : timedCalls_)
        if (c.owner == &owner && c.ownerId == owner.InstanceId() && (!name || c.name == *name)) c.cancelled = true;
}

bool Runtime::HasTimedCall(const Behaviour& owner, const std::string& name) const {
    return std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& c) {
        return !c.cancelled && c.owner == &owner && c.ownerId == owner.InstanceId() && c.name == name;
    });
}

void Runtime::RunTimedCalls() {
    const size_t count = timedCalls_.size();
    for (size_t i = 0; i < count && i < timedCalls_.size(); ++i) {
        if (timedCalls_[i].cancelled || time_.time + 1e-6 < timedCalls_[i].at) continue;
        std::function<void()> call = timedCalls_[i].call;
        if (timedCalls_[i].rate > 0) timedCalls_[i].at += timedCalls_[i].rate;
        else timedCalls_[i].cancelled = true;
        if (call) call();
    }
    timedCalls_.erase(
        std::remove_if(timedCalls_.begin(), timedCalls_.end(), [](const TimedCall& c) { return c.cancelled; }),
        timedCalls_.end());
}

// ---- destruction ----------------------------------------------------------------------------

void Runtime::Destroy(GameObject& object) {
    if (object.IsDestroyPending()) return;
    object.MarkDestroyPending();
    Current().destroyObjects_.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
    if (component.IsDestroyPending()) return;
    component.MarkDestroyPending();
    Current().destroyComponents_.emplace_back(&component);
}

void Runtime::DestroyImmediate(GameObject& object) { Current().DestroyObjectNow(object); }
void Runtime::DestroyImmediate(Component& component) { Current().DestroyComponentNow(component); }

void Runtime::RunDelayedDestroys() {
    // Callbacks may queue further destroys, which this loop handles in the same frame. Components
    // go before objects within each round, and Refs already emptied are skipped.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& r : objs)
            if (GameObject* go = r.Get()) DestroyObjectNow(*go);
    }
}

// Parents come before their children, which gives DestroyObjectNow its callback order.
void Runtime::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().children()) CollectSubtree(c->gameObject(), out);
}

void Runtime::DestroyObjectNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (GameObject* go : subtree) go->MarkDestroyPending();
    for (RuntimeModule* m : moduleOrder_)
        for (auto& r : refs)
            if (GameObject* go = r.Get()) m->OnObjectDestroying(*go);
    // OnDisable for the whole tree, then OnDestroy for the whole tree, parents first.
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                if (b->live_) Deactivate(*b);
    }
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        // Collected first, because OnDestroy may change the component list. Behaviours that never
        // had Awake get no OnDestroy.
        std::vector<Behaviour*> awake;
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                if (b->awake_) awake.push_back(b);
        for (Behaviour* b : awake) {
            b->awake_ = false;
            b->OnDestroy();
        }
    }
    // Runs after the OnDestroy calls, so routines and timed calls begun in them are stopped as
    // well. Tokens are emptied before the tree is freed, so Refs to it read null in its
    // destructors.
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        for (const auto& c : go->components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                StopRoutines(*b, nullptr);
                CancelTimedCalls(*b, nullptr);
                if (b->live_) Deactivate(*b);
            }
            c->KillLifeToken();
        }
        go->KillLifeToken();
    }
    // Free: detach the root, then take every object out of its scene.
    std::vector<std::unique_ptr<GameObject>> owned;
    for (GameObject* go : subtree) {
        if (go == &root) root.transform().DetachFromParent();
        owned.push_back(go->scene().Take(*go));
    }
    // Children die with their parents; clear child lists first so no destructor walks them.
    for (GameObject* go : subtree) go->transform().children_.clear();
    owned.clear();
}

// Same order as for objects: OnDisable, OnDestroy, stop scheduled work, empty the Refs, remove.
// Either callback may already have destroyed the component, so the token is tested after each.
void Runtime::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        auto life = b->Life();
        if (b->live_) Deactivate(*b);
        if (!life->object) return;
        if (b->awake_) {
            b->awake_ = false;
            b->OnDestroy();
        }
        if (!life->object) return;
        StopRoutines(*b, nullptr);
        CancelTimedCalls(*b, nullptr);
    }
    c.KillLifeToken();
    go.RemoveComponent(c);
}

// The scope delays Awake until the object has its position and rotation. It closes on return, so
// waiting behaviours are released before the caller gets the object, unless an outer scope is
// still open.
GameObject& Instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    Runtime::BuildScope scope;
    GameObject& go = tmpl(parent);
    go.transform().SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace engine
