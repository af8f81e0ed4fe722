// The ten islands as the game builds them: every recipe passes the checker and builds a playable
// island (floors, pumps, dock with boat, idle station, prompt), each its own, growing along the chain.
#include <gtest/gtest.h>

#include <set>

#include "ChainFixture.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/GameContent.h"
#include "game/flow/LevelComplite.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/level/IslandBuilder.h"
#include "game/mining/LevelController.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/presentation/IslandMesh.h"

using namespace game;

TEST_F(ChainFixture, EveryIslandPassesTheCheckerAndBuildsItsOwnPlayableIsland) {
    int lastFloors = 0, lastShards = 0;
    std::set<std::tuple<float, float, float>> looks;
    std::set<std::string> layouts;
    const int islands = GameContent::IslandCount();
    ASSERT_GE(islands, 10);
    for (int index = 1; index <= islands; ++index) {
        SCOPED_TRACE("island " + std::to_string(index));
        engine::json::Json recipe;
        std::string error;
        ASSERT_TRUE(IslandBuilder::LoadRecipe(
            GameContent::Directory() / "islands" /
                ("island_" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".json"),
            recipe, &error))
            << error;
        EXPECT_EQ(recipe["name"], "Level_" + std::to_string(index));
        for (const std::string& problem : IslandBuilder::Check(recipe)) ADD_FAILURE() << problem;
        const IslandMesh mesh = IslandMesh::FromRecipe(recipe);
        looks.insert({mesh.grass.r, mesh.grass.g, mesh.grass.b});
        layouts.insert(recipe["shops"].dump() + recipe["dock"]["position"].dump());

        runtime->scenes().LoadSceneNow(index);
        Tick(2);
        ASSERT_EQ(ActiveScene(), "Level_" + std::to_string(index));
        LevelController* level = LevelController::Instance();
        ASSERT_NE(level, nullptr);
        const int floors = static_cast<int>(level->PartOfFloor.size());
        EXPECT_EQ(level->CountFloor, floors) << "the lift reaches every floor";
        int pumps = 0, shards = 0;
        for (auto& floor : level->PartOfFloor) {
            EXPECT_FALSE(floor.Ground.empty());
            EXPECT_FALSE(floor.Pumps.empty());
            pumps += static_cast<int>(floor.Pumps.size());
            for (auto& block : floor.Ground) shards += static_cast<int>(block->allShards.size());
        }
        EXPECT_GE(floors, lastFloors) << "islands never get shallower";
        EXPECT_GE(shards, lastShards) << "nor smaller";
        if (index > 1) {
            EXPECT_GT(shards, 2000) << "more ground than island 1";
        }
        lastFloors = floors;
        lastShards = shards;
        EXPECT_GE(pumps, 2 * floors);
        auto* dock = engine::Runtime::FindFirst<NextLevelTrigger>();
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->ship && dock->shipPoint && dock->firstExitPoint);
        EXPECT_NE(level->IdleIncomeBase.Get(), nullptr);
        EXPECT_NE(LevelComplite::Instance(), nullptr);
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(islands)) << "each island its own ground colours";
    EXPECT_EQ(layouts.size(), static_cast<size_t>(islands)) << "each island its own layout";
}
