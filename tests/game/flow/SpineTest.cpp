#include <gtest/gtest.h>

#include "tests/game/flow/IslandFolder.h"

#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameContent.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/MainThreadCallTools.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/Singleton.h"

using namespace game;

namespace {

struct SceneThing : Singleton<SceneThing> {};

class SpineTest : public ::testing::Test {
protected:
    // The store is bound before the caches are reset, so whatever is loaded afterwards comes from
    // this test's empty store.
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
        LevelSpawner::twoLastLevelIndexes = {0, 0};
    }
    // Prefs holds a raw pointer into the fixture's store, so it is unbound here, before the member
    // is destroyed.
    void TearDown() override {
        SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
    }
    engine::Runtime rt;
    std::unique_ptr<engine::PrefsStore> store;
};

}  // namespace

TEST_F(SpineTest, MainThreadQueueRunsOneActionPerFrame) {
    std::vector<std::string> ran;
    MainThreadCallTools* tools = MainThreadCallTools::Instance();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(&tools->gameObject().scene(), &rt.scenes().Survivors());
    EXPECT_EQ(tools->gameObject().name(), "DDOL");
    // The second callback runs in the same frame as its action, so one tick yields both "a" and
    // "a-done".
    tools->ExecAction([&] { ran.push_back("a"); }, [&] { ran.push_back("a-done"); });
    tools->ExecAction([&] { ran.push_back("b"); });
    tools->ExecAction([&] { ran.push_back("c"); });
    rt.Tick(0.01f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a-done"}));
    rt.Tick(0.01f);
    rt.Tick(0.01f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a-done", "b", "c"}));
    EXPECT_EQ(MainThreadCallTools::Instance(), tools) << "one persistent instance";
}

TEST_F(SpineTest, SceneSingletonIsFoundAgainAfterALoad) {
    rt.scenes().RegisterScene(1, "Level_1", [](engine::Scene& s) { s.CreateObject("a").AddComponent<SceneThing>(); });
    rt.scenes().LoadSceneNow(1);
    engine::Ref<SceneThing> first(SceneThing::Instance());
    ASSERT_TRUE(first);
    const uint64_t firstId = first->InstanceId();
    // Unlike LoadSceneNow above, this load is given a frame before the new instance is looked up.
    rt.scenes().LoadScene(1);
    rt.Tick(0.01f);
    SceneThing* second = SceneThing::Instance();
    ASSERT_NE(second, nullptr);
    // The reference was not reset by the test; it reads false because the load destroyed its
    // component.
    EXPECT_FALSE(first);
    EXPECT_NE(second->InstanceId(), firstId);
}

TEST_F(SpineTest, ClearAllActionsEmptiesEverySlot) {
    int calls = 0;
    EventManager::OnStartGame.Add([&] { ++calls; });
    EventManager::OnTeleportInteractable.Add([&](bool) { ++calls; });
    EventManager::ShowDialogMessage.Add([&](const std::string&) { ++calls; });
    EventManager::ClearAllActions();
    EventManager::OnStartGame.Invoke();
    EventManager::OnTeleportInteractable.Invoke(true);
    EventManager::ShowDialogMessage.Invoke("hi");
    EXPECT_EQ(calls, 0);
}

TEST_F(SpineTest, NextIslandFollowsTheLevelSequence) {
    const IslandFolder tenIslands(10);
    struct Case {
        bool record;
        int indexLevel;
        bool isEndLevel;
        std::vector<int32_t> twoLast;
        int millisecond;
        int scene;
        std::vector<int32_t> memoryAfter;
    };
    const Case cases[] = {
        {false, 0, false, {}, 0, 1, {0, 0}},      {true, 0, false, {}, 0, 1, {0, 0}},
        {true, 1, false, {}, 0, 2, {0, 1}},       {true, 2, true, {0, 1}, 0, 3, {1, 0}},
        {true, 5, true, {2, 2}, 0, 6, {2, 3}},    {true, 9, true, {6, 6}, 0, 10, {6, 7}},
        {true, 10, true, {6, 7}, 5, 8, {7, 5}},    // pool 0..5, 5 % 6 = 5
        {true, 10, true, {6, 7}, 999, 6, {7, 3}},  // 999 % 6 = 3
        {true, 15, false, {4, 2}, 0, 5, {4, 2}},   // mid-island restart: the same island again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "indexLevel " << c.indexLevel << " ms " << c.millisecond);
        engine::Prefs::DeleteAll();
        SaveDataManager::ResetCaches();
        LevelSpawner::twoLastLevelIndexes = {0, 0};
        if (c.record) {
            SaveData d;
            d.indexLevel = c.indexLevel;
            d.randomLevelData = RandomLevelData{0, c.twoLast, c.isEndLevel};
            SaveDataManager::SetNewGameData(d);
        }
        EXPECT_EQ(LevelSpawner::GetIndexSpawnLevel(c.millisecond), c.scene);
        EXPECT_EQ(LevelSpawner::twoLastLevelIndexes, c.memoryAfter);
    }
}

// The islands are the content's own: counted from its folder up to the first number missing. A
// content of fewer than three still has a pool of one island, which replays rather than runs dry.
TEST_F(SpineTest, TheIslandsAreCountedFromTheContentFolder) {
    EXPECT_GE(GameContent::IslandCount(), 10);
    EXPECT_EQ(LevelSpawner::CountLevels(), GameContent::IslandCount());
    IslandFolder folder(0);
    EXPECT_EQ(GameContent::IslandCount(), 0);
    EXPECT_EQ(LevelSpawner::CountLevels(), 3) << "islands 1 and 2 and a pool of one";
    SaveData d;
    d.indexLevel = 6;
    d.randomLevelData = RandomLevelData{0, {0, 0}, true};
    SaveDataManager::SetNewGameData(d);
    EXPECT_EQ(LevelSpawner::GetIndexSpawnLevel(7), 3);
    for (int island : {1, 2, 3, 4, 6}) folder.Add(island);
    EXPECT_EQ(GameContent::IslandCount(), 4);
    EXPECT_EQ(LevelSpawner::CountLevels(), 4);
}
