/*
 * Drives a real Runtime through scene loads, activation changes, ticks, destruction and quit, and
 * checks the exact order in which behaviours get their callbacks. Probes append "id.Callback"
 * strings to one shared log, and a test compares that log with a literal list, so an extra,
 * lacking or swapped call fails. Tests clear the log between phases to keep one list to one
 * action. Time moves through Tick alone, so Start and the update callbacks appear after a Tick,
 * while Awake, OnEnable and OnDisable can appear straight after the call that causes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Shared by all the probes and by the App behaviour below, so the order between different objects
// can be seen, not just the order within one.
std::vector<std::string> g_calls;

// Records its callbacks under an id. The order value feeds ExecutionOrder, where a lower number
// runs earlier: -100 goes before 0 whatever the order of creation.
struct Probe : Behaviour {
    std::string id;
    int order = 0;
    explicit Probe(std::string i = "p", int o = 0) : id(std::move(i)), order(o) {}
    int ExecutionOrder() const override { return order; }
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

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
