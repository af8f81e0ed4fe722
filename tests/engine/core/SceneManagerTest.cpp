/*
 * Loads, unloads and re-parents across scenes, and checks which objects live on and what listeners
 * and async operations report. The fixture registers three scenes by build index, each with a
 * builder that fills the scene when it is loaded. LoadSceneNow acts at once, while LoadScene and
 * the async calls need ticks to take effect. A static counter of destroyed behaviours and Refs to
 * objects show what a load removed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    // Static, so the count outlives the behaviours it counts; SetUp resets it because tests share
    // it.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counter::destroyed = 0;
        rt.scenes().RegisterScene(0, "Loader", [](Scene& s) { s.CreateObject("loader").AddComponent<Counter>(); });
        rt.scenes().RegisterScene(1, "Level_1", [](Scene& s) { s.CreateObject("island1").AddComponent<Counter>(); });
        rt.scenes().RegisterScene(2, "Level_2", [](Scene& s) { s.CreateObject("island2"); });
    }
    Runtime rt;
};

}  // namespace

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    rt.scenes().LoadSceneNow(0);
    auto& ddol = GameObject::Create("DDOL");
    // Moves the object out of the loaded scene into the Survivors scene, which a single load does
    // not clear.
    rt.scenes().DontDestroyOnLoad(ddol);
    Ref<GameObject> ddolRef(ddol);
    Ref<GameObject> loader(GameObject::Find("loader"));

    std::vector<std::string> changes;
    // Registered after the first load, so that load is not in the list. Either pointer can be
    // null, and a listener has to allow for that.
    rt.scenes().OnActiveSceneChanged([&](Scene* from, Scene* to) {
        changes.push_back((from ? from->name() : "-") + ">" + (to ? to->name() : "-"));
    });
    rt.scenes().LoadScene(1);
    EXPECT_TRUE(loader) << "a single load happens at the end of the frame";
    rt.Tick(0.016f);
    EXPECT_FALSE(loader);
    EXPECT_TRUE(ddolRef);
    EXPECT_EQ(&ddol.scene(), &rt.scenes().Survivors());
    // Survivors is not included in the count.
    EXPECT_EQ(rt.scenes().sceneCount(), 1);
    EXPECT_EQ(rt.scenes().GetActiveScene()->name(), "Level_1");
    EXPECT_NE(GameObject::Find("island1"), nullptr);
    EXPECT_EQ(Counter::destroyed, 1);
    // Replacing a scene gives two notices, not one: the active scene becomes null while the old
    // one goes, then becomes the new one.
    EXPECT_EQ(changes, (std::vector<std::string>{"Loader>-", "->Level_1"}));
}

TEST_F(SceneManagerTest, AdditiveLoadCreepsToPointNineThenCompletesAndUnloads) {
    rt.scenes().LoadSceneNow(0);
    auto op = rt.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    std::vector<float> progress;
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    // The limit of 6 ticks makes a load that never finishes fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 6 && !op->isDone(); ++i) {
        progress.push_back(op->progress());
        rt.Tick(0.016f);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    ASSERT_GE(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    // Progress stays at or below 0.9 while the load is pending and reaches 1 on completion. The
    // small margin absorbs float rounding.
    EXPECT_LE(progress.back(), 0.9f + 1e-6f);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(rt.scenes().sceneCount(), 2);
    EXPECT_EQ(rt.scenes().GetActiveScene()->name(), "Loader") << "additive loads do not steal the active scene";

    Scene* level = rt.scenes().GetSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    // The active role passes to the new scene before the old one is unloaded, so there is an
    // active scene throughout.
    ASSERT_TRUE(rt.scenes().SetActiveScene(*level));
    auto unload = rt.scenes().UnloadSceneAsync(*rt.scenes().GetSceneByName("Loader"));
    for (int i = 0; i < 6 && !unload->isDone(); ++i) rt.Tick(0.016f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(rt.scenes().sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    EXPECT_NE(GameObject::Find("island1"), nullptr);
}

TEST_F(SceneManagerTest, UnknownBuildIndexIsLoggedAndIgnored) {
    LogCapture log;
    EXPECT_EQ(rt.scenes().LoadSceneNow(42), nullptr);
    // Even a failed async load returns an operation, already done, so a caller that polls it ends
    // at once. The immediate load reports failure with null instead.
    auto op = rt.scenes().LoadSceneAsync(42);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "42"));
}

TEST_F(SceneManagerTest, ParentingAcrossScenesMovesTheChildIntoTheParentsScene) {
    Scene* a = rt.scenes().LoadSceneNow(1);
    // Additive, because a default load would replace the first scene and destroy island1.
    Scene* b = rt.scenes().LoadSceneNow(2, LoadSceneMode::Additive);
    GameObject* island1 = GameObject::Find("island1");
    GameObject* island2 = GameObject::Find("island2");
    island2->transform().SetParent(&island1->transform());
    EXPECT_EQ(&island2->scene(), a);
    rt.Tick(0.016f);
    EXPECT_EQ(b->ObjectCount(), 0u);
    // Children count as well as roots: island1 and the island2 now below it.
    EXPECT_EQ(a->ObjectCount(), 2u);
}
