// The level end committed by the store's worker, killed -9 at random moments: a child plays island
// after island as fast as the disk takes it (a big progress save of the island, then its level end,
// waiting for each answer as the dock does), and the file it leaves holds one island whole, either
// mid-island (its record and its level state) or just past a level end (the next island's record
// and no level state), never the record of one island with the other's level state or play time.
#include <gtest/gtest.h>

#include <unistd.h>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/DiskFaults.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"
#include "tests/engine/store/KilledSaver.h"
#include "tests/engine/store/TempDir.h"

using namespace game;

namespace {

// Island `n`'s record; a level end's carries the new island's sequence, marked as the level's end.
SaveData Island(int n, bool afterLevelEnd) {
    SaveData game;
    game.indexLevel = n;
    game.randomLevelData = RandomLevelData{};
    game.randomLevelData->isEndLevel = afterLevelEnd;
    return game;
}

// Big enough that a commit spans many pages, so a kill can fall inside one.
LevelData IslandState(int n) {
    LevelData level;
    level.SecretIndexBackground = n;
    level.Grounds.resize(10);
    for (auto& floor : level.Grounds) {
        floor.IndexShard.resize(30);
        for (auto& block : floor.IndexShard)
            for (int i = 0; i < 200; ++i) block.IndexShard.push_back(i + n);
    }
    return level;
}

// Every save adds one second of play: island n mid-island is save 2n - 1, past its end save 2n.
[[noreturn]] void PlayIslands(const std::filesystem::path& dir, int toParent) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::DiskFaults::SetSyncDelay(std::chrono::milliseconds(1));
    auto store = engine::PrefsStore::Open(dir, nullptr);
    if (!store) ::_exit(2);
    engine::Prefs::Bind(store.get());
    SaveDataManager::ResetCaches();
    for (int island = 1;; ++island) {
        SaveDataManager::SaveProgress(Island(island, false), 1, IslandState(island));
        const std::uint64_t ticket = SaveDataManager::SaveLevelEnd(Island(island + 1, true), 1);
        while (SaveDataManager::AnswerTo(ticket) == SaveDataManager::Answer::Waiting)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (island == 3) (void)!::write(toParent, "g", 1);
    }
}

}  // namespace

TEST(LevelEndCrashTest, KilledAroundALevelEndTheFileHoldsOneIslandWhole) {
    ASSERT_TRUE(engine::DiskFaults::Install());
    std::mt19937 random(2027);
    int midIsland = 0, pastLevelEnd = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testing_store::TempDir dir;
        ASSERT_TRUE(testing_store::KillSaverAtRandom(random, std::chrono::microseconds(60000), [&](int toParent) {
            PlayIslands(dir.Path(), toParent);
        })) << "the child ended on its own";

        auto store = engine::PrefsStore::Open(dir.Path(), nullptr);
        ASSERT_TRUE(store);
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
        const SaveData game = SaveDataManager::GetSaveGameData();
        const int island = game.indexLevel;
        const double playTime = SaveDataManager::AllPlayTime();
        ASSERT_TRUE(game.randomLevelData.has_value());
        ASSERT_GE(island, 3);
        if (SaveDataManager::HasLevelData()) {
            ++midIsland;
            EXPECT_FALSE(game.randomLevelData->isEndLevel) << "a level state beside a level end's record";
            EXPECT_EQ(SaveDataManager::GetLevelData().SecretIndexBackground, island) << "another island's state";
            EXPECT_DOUBLE_EQ(playTime, 2.0 * island - 1);
        } else {
            ++pastLevelEnd;
            EXPECT_TRUE(game.randomLevelData->isEndLevel) << "an island's record without its level state";
            EXPECT_DOUBLE_EQ(playTime, 2.0 * (island - 1));
        }
        engine::Prefs::Bind(nullptr);
        SaveDataManager::ResetCaches();
    }
    // Both sides of the level end were caught at least once, or the test proved little.
    EXPECT_GT(midIsland, 0);
    EXPECT_GT(pastLevelEnd, 0);
}
