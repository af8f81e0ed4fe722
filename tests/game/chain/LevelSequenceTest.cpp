// The order of the islands: the scene table, the random pool from the eleventh level on, the
// memory of the last two pool islands and what a damaged memory does.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/WallClock.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/SaveDataManager.h"
#include "tests/game/flow/IslandFolder.h"

using namespace game;

namespace {

class LevelSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
        LevelSpawner::twoLastLevelIndexes = {0, 0};
    }
    void TearDown() override {
        SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
    }
    // A stored game record at `indexLevel` with the given level-sequence record.
    void Store(int indexLevel, std::vector<int32_t> twoLast, bool isEndLevel) {
        SaveData save;
        save.indexLevel = indexLevel;
        RandomLevelData sequence;
        sequence.twoLastLevels = std::move(twoLast);
        sequence.isEndLevel = isEndLevel;
        save.randomLevelData = sequence;
        SaveDataManager::SetNewGameData(save);
    }
    std::unique_ptr<engine::PrefsStore> store;
    const IslandFolder tenIslands{10};  // the pool of eight the tables below are written for
};

}  // namespace

TEST_F(LevelSequenceTest, SceneTableForTheFirstElevenLevels) {
    EXPECT_EQ(LevelSpawner::GetIndexSpawnLevel(), 1) << "no record: the very first start";
    struct Row {
        int indexLevel;
        int scene;
        int memory;  // second slot afterwards
    };
    const Row table[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 0}, {3, 4, 1}, {4, 5, 2},
                         {5, 6, 3}, {6, 7, 4}, {7, 8, 5}, {8, 9, 6}, {9, 10, 7}};
    for (const Row& row : table) {
        Store(row.indexLevel, {0, 0}, true);
        LevelSpawner::twoLastLevelIndexes = {0, 0};
        EXPECT_EQ(LevelSpawner::GetIndexSpawnLevel(123), row.scene) << "indexLevel " << row.indexLevel;
        if (row.indexLevel >= 1) {
            EXPECT_EQ(LevelSpawner::twoLastLevelIndexes[1], row.memory) << "indexLevel " << row.indexLevel;
        }
    }
    // indexLevel 10: the pool, never one of the last two.
    Store(10, {6, 7}, true);
    const int scene = LevelSpawner::GetIndexSpawnLevel(123);
    EXPECT_GE(scene, 3);
    EXPECT_LE(scene, 8);
}

TEST_F(LevelSequenceTest, PoolChoiceLeavesOutTheLastTwoAndFollowsTheClock) {
    // With {6, 7} remembered the pool is 0..5; the millisecond picks the entry modulo 6.
    const int millis[] = {0, 1, 5, 6, 11, 999};
    for (int ms : millis) {
        auto clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 3, 1, 9, 30, 15, ms});
        engine::WallClock::Install(clock);
        Store(10, {6, 7}, true);
        SaveDataManager::ResetCaches();
        const int p = ms % 6;
        EXPECT_EQ(LevelSpawner::GetIndexSpawnLevel(), p + 3) << "millisecond " << ms;
        EXPECT_EQ(LevelSpawner::twoLastLevelIndexes, (std::vector<int32_t>{7, p})) << "millisecond " << ms;
    }
}

TEST_F(LevelSequenceTest, AnIslandUnderWayIsLoadedAgain) {
    // Island 15 (indexLevel 14) was chosen and saved: a restart loads it, not a new random one.
    Store(14, {2, 5}, false);
    for (int ms : {0, 3, 998}) {
        SaveDataManager::ResetCaches();
        EXPECT_EQ(LevelSpawner::GetIndexSpawnLevel(ms), 8);
        EXPECT_EQ(LevelSpawner::twoLastLevelIndexes, (std::vector<int32_t>{2, 5}));
    }
}

TEST_F(LevelSequenceTest, AStoredMemoryNamingNoIslandIsChosenAfresh) {
    struct Row {
        int indexLevel;
        std::vector<int32_t> twoLast;
        bool isEndLevel;
        int lowest, highest;  // scenes allowed
    };
    const Row table[] = {
        {14, {3, 42}, false, 3, 10},                                     // scene 45 does not exist
        {14, {3, 2147483647}, false, 3, 10},                             // + 3 would overflow
        {14, {-1, -7}, false, 3, 10},        {5, {0, 42}, false, 6, 6},  // islands 3..10 come in order anyway
        {12, {99, 4}, true, 3, 10},          {12, {4}, false, 3, 3},     // a short memory is padded with 0
    };
    for (const Row& row : table) {
        Store(row.indexLevel, row.twoLast, row.isEndLevel);
        SaveDataManager::ResetCaches();
        const int scene = LevelSpawner::GetIndexSpawnLevel(500);
        EXPECT_GE(scene, row.lowest) << "indexLevel " << row.indexLevel << " slot " << row.twoLast.back();
        EXPECT_LE(scene, row.highest) << "indexLevel " << row.indexLevel << " slot " << row.twoLast.back();
        ASSERT_EQ(LevelSpawner::twoLastLevelIndexes.size(), 2u);
        for (int32_t slot : LevelSpawner::twoLastLevelIndexes) {
            EXPECT_GE(slot, 0);
            EXPECT_LE(slot, 7);
        }
    }
}
