// What islands 2 to 10 hold, each built from its own recipe: secret floors behind their walls'
// entrances, every kind of find, gem markers the mine-upgrade panel counts; and a replayed island
// whose secret floors the level sequence places anew.
#include "FindsFixture.h"

#include <set>
#include <typeindex>

#include "game/economy/EconomyParts.h"
#include "game/mining/ChestController.h"
#include "game/mining/MinerGround.h"
#if DEEPISLE_DEBUG_TOOLS
#include "game/economy/CreatievsBalonUpgrader.h"
#include "game/economy/CreatievsPickUpgrader.h"
#include "game/economy/CreatievsToolsSettings.h"
#include "game/economy/StagingParts.h"
#endif
#include "game/mining/ChestRigidbodyController.h"
#include "game/mining/MainTriggerSecretMine.h"
#include "game/mining/NewWeaponTake.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/mining/SecretFloorObject.h"
#include "game/mining/SecretFloorRandomize.h"
#include "game/mining/TackedUpObject.h"
#include "game/mining/TrolleysController.h"

using namespace finds_test;
using namespace game;

namespace {

class IslandFindsTest : public FindsFixture {};

TEST_F(IslandFindsTest, EveryLaterIslandHoldsSecretFloorsEveryFindAndGemMarkers) {
    for (int island = 2; island <= 10; ++island) {
        SCOPED_TRACE("island " + std::to_string(island));
        UseIsland(island);
        StartLevel();
        if (HasFatalFailure()) return;
        SecretFloorRandomize* secrets = level->SecretFloorRandomize.Get();
        ASSERT_NE(secrets, nullptr);
        // The first wall's two entrances each lead to a secret floor of its own, on its own spot,
        // whose ground is that of the entrance's floor.
        ASSERT_EQ(secrets->Floors().size(), 2u);
        std::set<const engine::Transform*> spots;
        for (const auto& floor : secrets->Floors()) {
            ASSERT_TRUE(floor && floor->teleport && floor->teleport->exitPoint);
            auto* entrance = dynamic_cast<MainTriggerSecretMine*>(floor->teleport->exitPoint.Get());
            ASSERT_NE(entrance, nullptr);
            EXPECT_EQ(entrance->exitPoint.Get(), floor->teleport.Get());
            EXPECT_EQ(floor->grounds.front()->floorNumber, entrance->FloorNumber);
            const float entranceY = entrance->transform().position().y;
            EXPECT_NEAR(entranceY, -5.0f * static_cast<float>(entrance->FloorNumber + 1), 0.01f);
            spots.insert(floor->transform().parent());
        }
        EXPECT_EQ(spots.size(), 2u);

        std::set<std::type_index> kinds;
        for (const auto& find : level->LevelEnvironments)
            if (find) kinds.insert(typeid(*find.Get()));
        for (const std::type_index kind :
             {std::type_index(typeid(ChestController)), std::type_index(typeid(ChestRigidbodyController)),
              std::type_index(typeid(TrolleysController)), std::type_index(typeid(TackedUpObject)),
              std::type_index(typeid(NewWeaponTake))})
            EXPECT_TRUE(kinds.count(kind)) << kind.name();

        int markersValue = 0;
        for (const auto& floor : level->PartOfFloor)
            for (const auto& block : floor.Ground) markersValue += block->GetCostGemsFromGround();
        EXPECT_GT(markersValue, 0);
    }
}

TEST_F(IslandFindsTest, AReplayedIslandPlacesItsSecretFloorsAnewAndDrawsEitherWall) {
    std::set<int> walls;
    for (int ms : {0, 1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE("ms " + std::to_string(ms));
        engine::Random::InitState(static_cast<uint64_t>(ms) + 1);
        clock->Set(engine::DateTime{2026, 1, 1, 12, 0, 0, ms * 113});
        UseIsland(7);
        SaveData game = SaveDataManager::GetSaveGameData();
        game.indexLevel = 12;  // island 13 replays a pool island
        SaveDataManager::SetNewGameData(game);
        StartLevel();
        if (HasFatalFailure()) return;
        SecretFloorRandomize& secrets = *level->SecretFloorRandomize;
        walls.insert(secrets.currentIndexBackground);
        ASSERT_NE(secrets.CurrentBackground(), nullptr);
        EXPECT_EQ(secrets.Floors().size(), secrets.CurrentBackground()->teleport.size());
        for (const auto& floor : secrets.Floors()) {
            ASSERT_TRUE(floor->teleport && floor->teleport->exitPoint);
            EXPECT_TRUE(floor->teleport->exitPoint->gameObject().activeInHierarchy())
                << "an entrance of the shown wall";
        }
    }
    EXPECT_EQ(walls.size(), 2u);
}

}  // namespace

#if DEEPISLE_DEBUG_TOOLS
namespace {

// The staging controls stand on every island of a debug-tools build, as its debug menu presses them.
TEST_F(IslandFindsTest, TheStagingControlsJumpThePickAndShowTheBalloonLook) {
    game::RegisterEconomyParts();
    UseIsland(6);
    StartLevel();
    ASSERT_NE(engine::Runtime::FindFirst<CreatievsPickUpgrader>(), nullptr);
    CreatievsToolsSettings* tools = CreatievsToolsSettings::Instance();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->defaultPanel->activeSelf() && !tools->hummerPanel->activeSelf() &&
                !tools->balonPanel->activeSelf());
    const int before = GameController::GamePickLevel;
    StagingParts::UpgradePick();
    EXPECT_EQ(GameController::GamePickLevel, before + 5);
    CreatievsBalonUpgrader* balon = CreatievsBalonUpgrader::Instance();
    ASSERT_NE(balon, nullptr);
    ASSERT_TRUE(balon->pump && balon->pick);
    EXPECT_FALSE(balon->pump->activeSelf());
    StagingParts::ShowBalonLook();
    EXPECT_TRUE(balon->pump->activeSelf());
    EXPECT_FALSE(balon->pick->activeSelf());
    auto* miner = balon->pick->GetComponentInParent<MinerGround>();
    ASSERT_NE(miner, nullptr);
    EXPECT_FALSE(miner->enabled()) << "the staged miner stops digging";
}

}  // namespace
#endif

namespace {

// A replayed island's secret floors, placed at random on its first start, come back on their wall
// and spots after a restart (not the default wall and spots 0 and 1 a fresh start would give).
TEST_F(IslandFindsTest, AReplayedIslandsSecretFloorsComeBackAsTheyWerePlaced) {
    const auto placement = [&] {
        SecretFloorRandomize& secrets = *level->SecretFloorRandomize;
        std::vector<int> spots;
        for (const auto& floor : secrets.Floors())
            for (size_t i = 0; i < secrets.points.size(); ++i)
                if (floor && secrets.points[i].Get() == &floor->transform().parent()->gameObject())
                    spots.push_back(static_cast<int>(i));
        return std::make_pair(secrets.currentIndexBackground, spots);
    };
    for (int ms = 0; ms < 1000; ms += 37) {
        engine::Random::InitState(static_cast<uint64_t>(ms) + 5);
        clock->Set(engine::DateTime{2026, 1, 1, 12, 0, 0, ms});
        UseIsland(8);
        SaveData game = SaveDataManager::GetSaveGameData();
        game.indexLevel = 14;
        SaveDataManager::SetNewGameData(game);
        game::SaveDataManager::ResetCaches();
        StartLevel();
        if (HasFatalFailure()) return;
        const auto placed = placement();
        if (placed.first == 0 || placed.second == std::vector<int>{0, 1}) continue;  // looks like a fresh start
        SCOPED_TRACE("ms " + std::to_string(ms));
        ASSERT_EQ(placed.second.size(), 2u);
        Restart();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(placement(), placed);
        return;
    }
    FAIL() << "no start drew the second wall on other spots";
}

}  // namespace
