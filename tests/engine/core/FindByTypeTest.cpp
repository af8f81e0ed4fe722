// Look-ups by type read each scene's kept lists; these tests hold them to what a walk over every
// object would answer, through every way objects and components come, go and move.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct IShiny {
    virtual ~IShiny() = default;
};
struct Base : Behaviour {};
struct Derived : Base, IShiny {};
struct Plain : Component {};
struct Other : Behaviour, IShiny {};

// What the look-ups answered before scenes kept lists: every object of every loaded scene in order.
template <class T>
std::vector<T*> Walk(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : Runtime::Current().scenes().LoadedScenes())
        for (GameObject* go : scene->AllObjects()) {
            if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
    return out;
}

template <class T>
void ExpectSameAsWalk(int step) {
    for (bool inactive : {false, true}) {
        const std::vector<T*> walked = Walk<T>(inactive);
        EXPECT_EQ(Runtime::FindAll<T>(inactive), walked) << "step " << step << " inactive " << inactive;
        EXPECT_EQ(Runtime::FindFirst<T>(inactive), walked.empty() ? nullptr : walked.front())
            << "step " << step << " inactive " << inactive;
    }
}

}  // namespace

TEST(FindByTypeTest, KeptListsAnswerAsAWalkThroughEveryChange) {
    Runtime rt;
    rt.scenes().RegisterScene(1, "Island", [](Scene& s) {
        for (int i = 0; i < 5; ++i) s.CreateObject("authored").AddComponent<Derived>();
    });
    rt.scenes().LoadSceneNow(1);
    Scene* extra = &rt.scenes().CreateScene("extra");
    // Asked for before anything else exists, so the lists must follow every change below.
    ExpectSameAsWalk<Base>(-1);
    ExpectSameAsWalk<IShiny>(-1);
    ExpectSameAsWalk<Plain>(-1);

    std::mt19937 rng(7);
    std::vector<Ref<GameObject>> objects;
    auto pick = [&]() -> GameObject* {
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        if (objects.empty()) return nullptr;
        return objects[rng() % objects.size()].Get();
    };
    for (int step = 0; step < 600; ++step) {
        GameObject* go = pick();
        switch (rng() % 11) {
            case 0:
            case 1: {
                Scene& where = rng() % 2 ? *extra : *rt.scenes().GetActiveScene();
                objects.emplace_back(where.CreateObject("made"));
                break;
            }
            case 2:
                if (go) objects.emplace_back(GameObject::Create("child", &go->transform()));
                break;
            case 3:
                if (go) {
                    if (rng() % 3 == 0) go->AddComponent<Plain>();
                    else if (rng() % 2) go->AddComponent<Derived>();
                    else go->AddComponent<Other>();
                }
                break;
            case 4:
                if (go && !go->components().empty())
                    Runtime::DestroyImmediate(*go->components()[rng() % go->components().size()]);
                break;
            case 5:
                if (go) Runtime::DestroyImmediate(*go);
                break;
            case 6:
                if (go) Runtime::Destroy(*go);  // pending until the frame ends
                break;
            case 7:
                if (go) go->SetActive(!go->activeSelf());
                break;
            case 8:
                if (go && !go->transform().parent()) rt.scenes().DontDestroyOnLoad(*go);
                break;
            case 9:
                // Across scenes: the subtree moves to the end of the new parent's scene.
                if (GameObject* parent = pick();
                    go && parent && parent != go && !parent->transform().IsChildOf(go->transform()))
                    go->transform().SetParent(&parent->transform());
                break;
            case 10:
                rt.Tick(0.02f);  // delayed destroys land, scenes compact
                break;
        }
        ExpectSameAsWalk<Base>(step);
        ExpectSameAsWalk<Derived>(step);
        ExpectSameAsWalk<IShiny>(step);
        ExpectSameAsWalk<Plain>(step);
        if (step == 300) {
            // A single load replaces the island and the extra scene; survivors stay.
            rt.scenes().LoadSceneNow(1);
            extra = &rt.scenes().CreateScene("extra2");
            ExpectSameAsWalk<Base>(step);
            ExpectSameAsWalk<IShiny>(step);
        }
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(FindByTypeTest, ObjectsReadInPlaceSkipTheDestroyedAndLeaveOutTheNew) {
    Runtime rt;
    Scene& s = rt.scenes().CreateScene("t");
    for (int i = 0; i < 6; ++i) s.CreateObject("o" + std::to_string(i));
    std::vector<std::string> seen;
    for (GameObject* go : s.AllObjects()) {
        seen.push_back(go->name());
        if (go->name() == "o1") {
            // Destroyed ahead of the reader, and a new object that would grow the list under it.
            for (GameObject* later : s.AllObjects())
                if (later->name() == "o3") Runtime::DestroyImmediate(*later);
            for (int i = 0; i < 64; ++i) s.CreateObject("new");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"o0", "o1", "o2", "o4", "o5"}));
    EXPECT_EQ(s.ObjectCount(), 5u + 64u);
}

namespace {

// Notes each phase it runs in as "name:phase".
struct NotingModule : RuntimeModule {
    std::vector<std::string>* log = nullptr;
    std::string name;
    int order = 0;
    std::function<void()> onBeginFrame;
    int Order() const override { return order; }
    void BeginFrame() override {
        log->push_back(name + ":begin");
        if (onBeginFrame) onBeginFrame();
    }
    void EndFrame() override { log->push_back(name + ":end"); }
};
struct First : NotingModule {};
struct Second : NotingModule {};
struct Late : NotingModule {};

}  // namespace

TEST(ModuleLookupTest, ModulesAreFoundByTypeAndRunInOrderFromTheNextPhase) {
    Runtime rt;
    std::vector<std::string> log;
    EXPECT_EQ(rt.FindModule<First>(), nullptr);
    Second& second = rt.Module<Second>();
    second.log = &log;
    second.name = "second";
    second.order = 5;
    First& first = rt.Module<First>();
    first.log = &log;
    first.name = "first";
    first.order = -5;
    EXPECT_EQ(&rt.Module<First>(), &first);
    EXPECT_EQ(rt.FindModule<Second>(), &second);
    EXPECT_EQ(rt.FindModule<Late>(), nullptr);

    // A module made during a phase joins from the next one.
    second.onBeginFrame = [&] {
        if (rt.FindModule<Late>()) return;
        Late& late = rt.Module<Late>();
        late.log = &log;
        late.name = "late";
    };
    rt.Tick(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"first:begin", "second:begin", "first:end", "late:end", "second:end"}));

    // An installed module takes the place of the one before it, in look-ups and in every phase.
    log.clear();
    auto replacement = std::make_unique<First>();
    replacement->log = &log;
    replacement->name = "new first";
    First& installed = rt.InstallModule(std::move(replacement));
    EXPECT_EQ(rt.FindModule<First>(), &installed);
    rt.Tick(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"late:begin", "new first:begin", "second:begin", "late:end",
                                             "new first:end", "second:end"}));
}

TEST(ComponentCastTest, KeptCastsAnswerAsDynamicCastDoes) {
    // Every concrete type against every target, the first time (a real cast) and again (kept),
    // an interface behind another base among them, whose place in the object is not its start.
    Runtime rt;
    GameObject& go = rt.scenes().CreateScene("casts").CreateObject("go");
    std::vector<Component*> parts{&go.AddComponent<Base>(), &go.AddComponent<Derived>(), &go.AddComponent<Plain>(),
                                  &go.AddComponent<Other>()};
    for (int round = 0; round < 2; ++round)
        for (Component* c : parts) {
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(ComponentCast::To<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(ComponentCast::To<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentCast::To<IShiny>(c), dynamic_cast<IShiny*>(c));
            EXPECT_EQ(ComponentCast::To<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentCast::To<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(ComponentCast::To<Component>(c), c);
        }
    EXPECT_NE(static_cast<void*>(ComponentCast::To<IShiny>(parts[1])), static_cast<void*>(parts[1]));
    EXPECT_EQ(go.GetComponents<IShiny>(),
              (std::vector<IShiny*>{dynamic_cast<IShiny*>(parts[1]), dynamic_cast<IShiny*>(parts[3])}));
}
