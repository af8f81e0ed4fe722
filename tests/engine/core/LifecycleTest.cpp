#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Shared by all the probes and by the App behaviour below, so the order between different objects
// can be seen, not just the order within one.
std::vector<std::string> g_calls;

// A behaviour that notes its lifecycle calls (no frame callback of its own); the others below add one
// frame callback each. The runtime calls a callback only on the types that override it; the order of
// calls and the joins and leaves during a frame must be the same as if it called every callback on
// every behaviour.
struct Logged : Behaviour {
    std::string id;
    int order = 0;
    explicit Logged(std::string i = "l", int o = 0) : id(std::move(i)), order(o) {}
    int ExecutionOrder() const override { return order; }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
};

// Every callback, Awake and OnDestroy included.
struct Probe : Logged {
    explicit Probe(std::string i = "p", int o = 0) : Logged(std::move(i), o) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

struct Stepper : Logged {
    using Logged::Logged;
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
};
struct Updater : Logged {
    using Logged::Logged;
    void Update() override { g_calls.push_back(id + ".Update"); }
};
struct LateOne : Logged {
    using Logged::Logged;
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
};
struct InheritsUpdate : Updater {
    using Updater::Updater;
};
class HiddenUpdate : public Logged {
public:
    using Logged::Logged;

private:
    void Update() override { g_calls.push_back(id + ".Update"); }
};
// Runs a change once from its Update, in the middle of the Update pass.
struct Director : Behaviour {
    std::function<void()> once;
    void Update() override {
        g_calls.push_back("dir.Update");
        if (!once) return;
        auto f = std::move(once);
        once = nullptr;
        f();
    }
};

static_assert(Behaviour::CallbacksOf<Logged>() == 0);
static_assert(Behaviour::CallbacksOf<Stepper>() == Behaviour::kFixedUpdate);
static_assert(Behaviour::CallbacksOf<Updater>() == Behaviour::kUpdate);
static_assert(Behaviour::CallbacksOf<LateOne>() == Behaviour::kLateUpdate);
static_assert(Behaviour::CallbacksOf<InheritsUpdate>() == Behaviour::kUpdate);
static_assert(Behaviour::CallbacksOf<HiddenUpdate>() == Behaviour::kUpdate, "an override out of sight counts");
static_assert(Behaviour::CallbacksOf<Probe>() ==
              (Behaviour::kFixedUpdate | Behaviour::kUpdate | Behaviour::kLateUpdate));

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is a namespace variable and outlives the fixture, so entries from an earlier
        // test would otherwise leak into this one.
        g_calls.clear();
        rt.time().fixedDeltaTime = 1000.0f;  // keep physics steps out unless a test wants them
    }
    Runtime rt;
};

}  // namespace

TEST_F(LifecycleTest, SceneLoadAwakensAfterBuildInExecutionOrderThenStartsBeforeFirstUpdate) {
    rt.scenes().RegisterScene(1, "Level_1", [](Scene& s) {
        auto& a = s.CreateObject("a");
        auto& pa = a.AddComponent<Probe>("ctrl", 0);
        pa.id = "ctrl";  // authored after AddComponent: Awake must already see it
        auto& b = s.CreateObject("b");
        b.AddComponent<Probe>("inv", -100);
    });
    // This undoes the fixture's huge step, so that a 0.02 s tick adds up to one FixedUpdate.
    rt.time().fixedDeltaTime = 0.02f;
    rt.scenes().LoadSceneNow(1);
    // Awake and OnEnable run as a pair per behaviour; it is not all Awakes and then all OnEnables.
    // "inv" leads although it was added second, because -100 sorts before 0.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"inv.Awake", "inv.OnEnable", "ctrl.Awake", "ctrl.OnEnable"}));
    g_calls.clear();
    rt.Tick(0.02f);  // exactly one fixed step
    // From Start on, the order is phase by phase: both behaviours finish one phase before either
    // enters the next, and execution order holds inside a phase. Start comes before even the fixed
    // step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"inv.Start", "ctrl.Start", "inv.FixedUpdate", "ctrl.FixedUpdate",
                                                 "inv.Update", "ctrl.Update", "inv.LateUpdate", "ctrl.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationAndDisablesWithoutDestroy) {
    Scene& s = rt.scenes().CreateScene("t");
    auto& parent = s.CreateObject("parent");
    // The parent is switched off before the child exists, so the probe is added under an inactive
    // ancestor and its Awake is held back.
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty());
    // activeSelf is the object's own flag and stays true; activeInHierarchy also takes in the
    // parents, and it is the one that decides whether callbacks run.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // Activation delivers the held-back Awake at once, without a tick. Start is absent because no
    // frame has run.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    g_calls.clear();
    parent.SetActive(true);  // no second Awake
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNeverEnabledOrUpdated) {
    Scene& s = rt.scenes().CreateScene("t");
    auto& go = s.CreateObject("go");
    Probe* p = nullptr;
    {
        // Components added inside a BuildScope do not wake until the scope closes. Without it,
        // AddComponent would run Awake and OnEnable at once, before SetEnabled(false) could take
        // effect.
        Runtime::BuildScope scope;
        p = &go.AddComponent<Probe>("d");
        p->SetEnabled(false);
    }
    rt.Tick(0.016f);
    // Awake depends on the object being active, not on the component being enabled. Start and the
    // updates are withheld.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.Awake"}));
    g_calls.clear();
    p->SetEnabled(true);
    rt.Tick(0.016f);
    // Start was put off until the first frame in which the component is enabled, and it still
    // comes ahead of that frame's Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateAndDelayedRunDisableThenDestroyAndEmptyRefs) {
    Scene& s = rt.scenes().CreateScene("t");
    auto& root = s.CreateObject("root");
    root.AddComponent<Probe>("r");
    auto& kid = GameObject::Create("kid", &root.transform());
    kid.AddComponent<Probe>("k");
    // Refs turn false when their target is destroyed, so they can be tested after the objects have
    // gone, which the plain references above cannot.
    Ref<GameObject> rootRef(root), kidRef(kid);
    Ref<Probe> kidProbe(kid.GetComponent<Probe>());
    rt.Tick(0.016f);
    g_calls.clear();

    Runtime::Destroy(root);
    EXPECT_TRUE(rootRef) << "a delayed destroy waits for the end of the frame";
    rt.Tick(0.016f);  // still updates this frame, then dies
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRef);
    EXPECT_FALSE(kidProbe);
    // The whole tree is disabled first and then destroyed, parent before child in both passes. An
    // OnDestroy therefore runs when all the behaviours in the tree have already had OnDisable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "k.Update", "r.LateUpdate", "k.LateUpdate", "r.OnDisable",
                                                 "k.OnDisable", "r.OnDestroy", "k.OnDestroy"}));
    EXPECT_EQ(s.ObjectCount(), 0u);

    g_calls.clear();
    auto& other = s.CreateObject("other");
    // Added outside a BuildScope, so Awake and OnEnable are logged right here. No tick follows,
    // which is why the list below has no Start.
    auto& probe = other.AddComponent<Probe>("o");
    Ref<Probe> probeRef(probe);
    // Given a component, DestroyImmediate removes just that component; the object stays and can
    // still be asked for its parts.
    Runtime::DestroyImmediate(probe);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(other.GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsSafeAndLaterBehavioursStillRun) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            // The Ref is empty in the first tick and again once the victim is dead, so the test on
            // it keeps later frames from dereferencing nothing.
            if (victim) Runtime::DestroyImmediate(*victim);
        }
    };
    Scene& s = rt.scenes().CreateScene("t");
    auto& victim = s.CreateObject("victim");
    victim.AddComponent<Probe>("v", 10);
    auto& k = s.CreateObject("killer").AddComponent<Killer>();
    s.CreateObject("after").AddComponent<Probe>("after", 20);
    // Lets all three behaviours start first, so the next tick logs updates and the destruction
    // alone.
    rt.Tick(0.016f);
    g_calls.clear();
    k.victim = Ref<GameObject>(victim);
    rt.Tick(0.016f);
    // The killer runs ahead of order 10, so "v" dies before its turn and gets neither Update nor
    // LateUpdate. "after", at order 20, must not be skipped when the list of behaviours changes in
    // the middle of the pass.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"v.OnDisable", "v.OnDestroy", "after.Update", "after.LateUpdate"}));
}

TEST_F(LifecycleTest, FindByNameTypeTagAndChildrenRespectActivity) {
    struct Marker : Behaviour {};
    // Not a Behaviour itself, so the searches below have to match an interface that a component
    // also implements.
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Thing : Behaviour, IThing {};
    Scene& s = rt.scenes().CreateScene("t");
    auto& root = s.CreateObject("root");
    auto& a = GameObject::Create("a", &root.transform());
    auto& b = GameObject::Create("b", &root.transform());
    a.AddComponent<Thing>();
    b.AddComponent<Thing>();
    b.SetTag("Player");
    b.SetLayer(8);
    b.SetActive(false);
    EXPECT_EQ(GameObject::Find("a"), &a);
    EXPECT_EQ(GameObject::Find("b"), nullptr) << "find sees active objects only";
    // Just "a" counts here, since "b" is inactive; passing true takes inactive objects in as well
    // and gives 2.
    EXPECT_EQ(root.GetComponentsInChildren<IThing>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<IThing>(true).size(), 2u);
    EXPECT_EQ(Runtime::FindFirst<Thing>(), a.GetComponent<Thing>());
    EXPECT_EQ(Runtime::FindFirst<Marker>(), nullptr);
    EXPECT_TRUE(b.CompareTag("Player"));
    EXPECT_EQ(b.layer(), 8);
}

TEST_F(LifecycleTest, FocusPauseAndQuitReachLiveBehaviours) {
    struct App : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { g_calls.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { g_calls.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { g_calls.push_back("quit"); }
        void OnDestroy() override { g_calls.push_back("destroy"); }
    };
    Scene& s = rt.scenes().CreateScene("t");
    s.CreateObject("app").AddComponent<App>();
    rt.Tick(0.016f);
    rt.SendApplicationFocus(false);
    rt.SendApplicationPause(true);
    // Quit does its work before returning: live behaviours hear the quit message and are then
    // destroyed, with no further tick.
    rt.Quit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"blur", "pause", "quit", "destroy"}));
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(LifecycleTest, EachFrameCallbackRunsWhereItsTypeOverridesItInExecutionOrder) {
    Scene& s = rt.scenes().CreateScene("t");
    Logged* quiet = nullptr;
    {
        Runtime::BuildScope scope;
        s.CreateObject("a").AddComponent<LateOne>("late", 5);
        s.CreateObject("b").AddComponent<InheritsUpdate>("heir", 30);
        s.CreateObject("c").AddComponent<Probe>("all", 10);
        s.CreateObject("d").AddComponent<Stepper>("step", -5);
        s.CreateObject("e").AddComponent<HiddenUpdate>("hidden", 20);
        quiet = &s.CreateObject("f").AddComponent<Logged>("quiet", 0);
        s.CreateObject("g").AddComponent<Updater>("upd", -5);
    }
    EXPECT_EQ(rt.LiveBehaviourCount(), 7u) << "a behaviour with no frame callback is live all the same";
    g_calls.clear();
    rt.time().fixedDeltaTime = 0.02f;
    rt.Tick(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"step.Start", "upd.Start", "quiet.Start", "late.Start", "all.Start",
                                                 "hidden.Start", "heir.Start", "step.FixedUpdate", "all.FixedUpdate",
                                                 "upd.Update", "all.Update", "hidden.Update", "heir.Update",
                                                 "late.LateUpdate", "all.LateUpdate"}));
    g_calls.clear();
    quiet->SetEnabled(false);
    EXPECT_EQ(rt.LiveBehaviourCount(), 6u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"quiet.OnDisable"}));
}

TEST_F(LifecycleTest, BehavioursJoiningOrLeavingDuringUpdateKeepTheirPlaceInEveryPass) {
    Scene& s = rt.scenes().CreateScene("t");
    auto& early = s.CreateObject("early");
    early.AddComponent<Probe>("early", -10);
    auto& dir = s.CreateObject("dir").AddComponent<Director>();
    auto& upd = s.CreateObject("upd").AddComponent<Updater>("upd", 10);
    auto& both = s.CreateObject("both").AddComponent<Probe>("both", 20);
    auto& late = s.CreateObject("late").AddComponent<LateOne>("late", 30);
    auto& doomed = s.CreateObject("doomed");
    doomed.AddComponent<Probe>("doomed", 40);
    Probe* sleeper = nullptr;
    {
        Runtime::BuildScope scope;
        sleeper = &s.CreateObject("sleeper").AddComponent<Probe>("sleeper", 50);
        sleeper->SetEnabled(false);
    }
    rt.Tick(0.016f);
    g_calls.clear();

    dir.once = [&] {
        Runtime::DestroyImmediate(early);  // it has run this pass already
        upd.SetEnabled(false);             // it has not: it is skipped
        both.SetEnabled(false);            // off and on again: it misses this Update, not the LateUpdate
        both.SetEnabled(true);
        late.SetEnabled(false);
        Runtime::Destroy(doomed);                               // lives to the end of the frame
        sleeper->SetEnabled(true);                              // starts next frame
        s.CreateObject("new").AddComponent<Probe>("new", -20);  // ahead of everyone, from next frame on
    };
    rt.Tick(0.016f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{
                  "early.Update", "dir.Update", "early.OnDisable", "early.OnDestroy", "upd.OnDisable", "both.OnDisable",
                  "both.OnEnable", "late.OnDisable", "sleeper.OnEnable", "new.Awake", "new.OnEnable", "doomed.Update",
                  "both.LateUpdate", "doomed.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}));
    g_calls.clear();
    rt.Tick(0.016f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"new.Start", "sleeper.Start", "new.Update", "dir.Update", "both.Update",
                                        "sleeper.Update", "new.LateUpdate", "both.LateUpdate", "sleeper.LateUpdate"}));
    g_calls.clear();
    upd.SetEnabled(true);
    late.SetEnabled(true);
    rt.Tick(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"upd.OnEnable", "late.OnEnable", "new.Update", "dir.Update",
                                                 "upd.Update", "both.Update", "sleeper.Update", "new.LateUpdate",
                                                 "both.LateUpdate", "late.LateUpdate", "sleeper.LateUpdate"}));
}

TEST_F(LifecycleTest, ABehaviourTurnedOffAndOnWithinItsOwnCallbackIsNotCalledTwice) {
    struct Toggler : Behaviour {
        int updates = 0, lates = 0;
        void Update() override {
            ++updates;
            SetEnabled(false);
            SetEnabled(true);
        }
        void LateUpdate() override {
            ++lates;
            gameObject().SetActive(false);
            gameObject().SetActive(true);
        }
    };
    Scene& s = rt.scenes().CreateScene("t");
    auto& t = s.CreateObject("t").AddComponent<Toggler>();
    auto& after = s.CreateObject("after").AddComponent<Updater>("after", 0);
    for (int frame = 0; frame < 3; ++frame) rt.Tick(0.016f);
    EXPECT_EQ(t.updates, 3);
    EXPECT_EQ(t.lates, 3);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "after.Update"), 3);
    EXPECT_TRUE(after.isActiveAndEnabled());
    EXPECT_EQ(rt.LiveBehaviourCount(), 2u);
}
