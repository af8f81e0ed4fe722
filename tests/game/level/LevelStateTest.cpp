// The level state against a real island: floors open again on restore (bounded by the island), the
// miner's floor found from his position, and the safety net's verdict on positions.
#include "MiningFixture.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "game/flow/LevelLoader.h"
#include "game/level/IslandSafetyNet.h"

namespace mining_test {
namespace {

class LevelStateTest : public MiningFixture {
protected:
    game::LevelController& Island1() {
        Json recipe;
        std::string error;
        EXPECT_TRUE(game::IslandBuilder::LoadRecipe(
            std::filesystem::path(DEEPISLE_CONTENT_DIR) / "islands/island_01.json", recipe, &error))
            << error;
        game::LevelController& level = Build(recipe);
        Tick(1);
        level.OpenFirstFloors();
        return level;
    }
};

TEST_F(LevelStateTest, OpenFloorsComeBackBoundedByTheIsland) {
    struct Case {
        int stored;
        int expected;
    };
    // A stored 0 still leaves the one floor opened at the start, and the largest 32-bit value
    // stops at the island's five instead of looping on.
    for (const Case c : {Case{0, 1}, Case{3, 3}, Case{5, 5}, Case{2147483647, 5}}) {
        SCOPED_TRACE(c.stored);
        game::LevelController& level = Island1();
        ASSERT_EQ(level.CountFloor, 5);
        ASSERT_EQ(game::LiftController::CounterOpensFloor(), 1);
        game::LevelData state;
        state.OpenFloors = c.stored;
        game::LevelLoader::OpenSavedFloors(level, state);
        EXPECT_EQ(game::LiftController::CounterOpensFloor(), c.expected);
        // The open-floor counter is static and outlives the island, so both are cleared, or the
        // next row would not start from 1.
        for (engine::GameObject* go : scene->GetRootGameObjects()) engine::Runtime::DestroyImmediate(*go);
        game::LiftController::ResetLevel();
    }
}

// Block centres lie at -3.75, -8.75, -13.75, -18.75 and -23.75. A height of -15 is 1.25 from the
// third and 3.75 from the fourth, so the answer is floor 2.
TEST_F(LevelStateTest, TheMinersFloorIsTheNearestBlocks) {
    game::LevelController& level = Island1();
    EXPECT_EQ(game::LevelLoader::FloorOf(level, {0.0f, -5.0f, 4.0f}), 0);
    EXPECT_EQ(game::LevelLoader::FloorOf(level, {-4.0f, -15.0f, 4.0f}), 2);
    EXPECT_EQ(game::LevelLoader::FloorOf(level, {9.0f, -25.0f, 4.0f}), 4);
}

TEST_F(LevelStateTest, TheSafetyNetKnowsTheIslandAndItsEdgesStand) {
    Island1();
    ASSERT_NE(game::IslandSafetyNet::Instance(), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec3 at;
        bool onIsland;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},     {{-4, -15, 4}, true},   {{29, 0, 11}, true},   {{0, -26, 4}, true},
        {{1e7f, 0, 0}, false}, {{1e30f, 0, 0}, false}, {{0, -259, 0}, false}, {{0, 0, -40}, false},
        {{nan, 0, 0}, false},  {{0, inf, 0}, false},   {{0, 1e6f, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::IslandSafetyNet::IsOnIsland(c.at), c.onIsland) << c.at.x << " " << c.at.y << " " << c.at.z;
        const glm::vec3 kept = game::IslandSafetyNet::Checked(c.at, "tested");
        if (c.onIsland) EXPECT_EQ(kept, c.at);
        else EXPECT_EQ(kept, game::IslandSafetyNet::SpawnPoint());
    }
    int walls = 0;
    for (engine::GameObject* go : scene->AllObjects())
        if (go->name().rfind("IslandEdge", 0) == 0) ++walls;
    EXPECT_EQ(walls, 4);
}

}  // namespace
}  // namespace mining_test
