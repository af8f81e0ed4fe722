// The level game controller on a small real island: start-up, saves, game type and level end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/SpineParts.h"
#include "game/flow/StoreKeys.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/mining/LevelController.h"
#include "game/mining/MiningParts.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/movement/LiftController.h"
#include "game/movement/MovementParts.h"

using namespace game;
using engine::json::Json;

namespace {

// Island 1 cut down to its first two floors, without lifts, stairs or a miner.
Json SmallIsland() {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    Json island;
    EXPECT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_01.json", island));
    Json floors = Json::array();
    floors.push_back(island["floors"][0]);
    floors.push_back(island["floors"][1]);
    island["floors"] = floors;
    for (const char* part : {"lifts", "stairs", "mineEntrance", "floorTriggers", "player", "pick", "camera"})
        island.erase(part);
    return island;
}

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
        GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        clock = std::make_shared<engine::ManualClock>();
        engine::WallClock::Install(clock);
        EventManager::ClearAllActions();
        LiftController::ResetLevel();
        LevelSpawner::twoLastLevelIndexes = {0, 0};
        GameController::GameFloorLevel = GameController::GameBalonLevel = GameController::GamePickLevel = 0;
        GameController::CountFloor = 0;
        IslandParts::Clear();
        RegisterIslandParts();
        recipe = SmallIsland();
        for (int index : {1, 2})
            rt.scenes().RegisterScene(index, "Level_" + std::to_string(index),
                                      [this](engine::Scene& s) { IslandBuilder::Build(s, recipe); });
    }
    void TearDown() override {
        IslandParts::Clear();
        EventManager::ClearAllActions();
        SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
    }
    void StartLevel() {
        rt.scenes().LoadSceneNow(1);
        Tick(1);
    }
    void Tick(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            rt.Tick(dt);
        }
    }

    // Declared first and so destroyed last, after the store and the clock members; TearDown has to
    // detach the globals from them before that.
    engine::Runtime rt;
    std::unique_ptr<engine::PrefsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    Json recipe;
    // Floors opened beyond the level's own first two.
    static int BoughtFloorsOpened() { return LiftController::counterOpenFloor - 2; }
};

}  // namespace

TEST_F(GameControllerTest, VeryFirstStartRandomizesAndWritesNothing) {
    GameController::GameBalonLevel = 4;  // left over from an earlier island in this run
    StartLevel();
    ASSERT_NE(GameController::Instance(), nullptr);
    // With no stored upgrade to load, the start must clear the level left in the static field
    // instead of carrying it over.
    EXPECT_EQ(GameController::GameBalonLevel, 0);
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
    for (auto* block : engine::Runtime::FindAll<RandomizeGemsSpawn>()) EXPECT_TRUE(block->IsRandomized());
    EXPECT_EQ(BoughtFloorsOpened(), 0) << "no floors beyond the level's own first two";
    // Neither record may exist yet: a first start that wrote one would make the next start look
    // like a return to a saved level.
    EXPECT_FALSE(engine::Prefs::HasKey(StoreKeys::Game));
    EXPECT_FALSE(engine::Prefs::HasKey(StoreKeys::LevelData));
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
}

TEST_F(GameControllerTest, FocusLossSavesEachTimeWithTheSpanSinceTheLastSave) {
    StartLevel();
    Tick(100);  // 10 s
    rt.SendApplicationFocus(false);
    ASSERT_TRUE(engine::Prefs::HasKey(StoreKeys::Game));
    ASSERT_TRUE(engine::Prefs::HasKey(StoreKeys::LevelData));
    const double first = SaveDataManager::AllPlayTime();
    EXPECT_NEAR(first, 10.0, 1.0);
    rt.SendApplicationFocus(true);
    EXPECT_DOUBLE_EQ(SaveDataManager::AllPlayTime(), first) << "regaining focus saves nothing";
    Tick(50);  // 5 s
    rt.SendApplicationFocus(false);
    // The total grows from about 10 to about 15. Counting from the level start again would add 15
    // instead of 5.
    EXPECT_NEAR(SaveDataManager::AllPlayTime() - first, 5.0, 1.0) << "only the time since the first save";
}

TEST_F(GameControllerTest, AutosaveComesEvery120Seconds) {
    StartLevel();
    // 1190 frames are 119 s, or 119.1 s with the start frame, just short of the autosave. The 20
    // frames after it reach 121.1 s and cross 120 once.
    Tick(1190);
    EXPECT_FALSE(engine::Prefs::HasKey(StoreKeys::Game));
    Tick(20);
    EXPECT_TRUE(engine::Prefs::HasKey(StoreKeys::Game));
    EXPECT_NEAR(SaveDataManager::AllPlayTime(), 120.0, 1.0);
}

TEST_F(GameControllerTest, OnlyAReturnToTheSurfaceSaves) {
    StartLevel();
    // The save hangs on the change from Mine to Base, not on the call, so a repeated call on the
    // surface writes nothing.
    GameController::PlayerBase(true);  // already on the surface
    EXPECT_FALSE(engine::Prefs::HasKey(StoreKeys::Game));
    GameController::PlayerMine();
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    EXPECT_FALSE(engine::Prefs::HasKey(StoreKeys::Game)) << "going down never saves";
    GameController::PlayerBase(true);
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
    EXPECT_TRUE(engine::Prefs::HasKey(StoreKeys::Game));
}

TEST_F(GameControllerTest, LevelEndWritesTheNextIslandAndNothingAfter) {
    StartLevel();
    GameController::GameFloorLevel = 2;
    GameController::GamePickLevel = 3;
    rt.SendApplicationFocus(false);  // a save with a level state exists
    ASSERT_TRUE(SaveDataManager::HasLevelData());

    // Drops the level state and writes a game record for the next island at once; the scene itself
    // changes on a later tick.
    GameController::OnLevelEnd();
    EXPECT_FALSE(engine::Prefs::HasKey(StoreKeys::LevelData));
    const std::string written = engine::Prefs::GetString(StoreKeys::Game);
    // Without this the record could come from memory, and the checks below would not prove what
    // was written to the store.
    SaveDataManager::ResetCaches();
    const SaveData next = SaveDataManager::GetSaveGameData();
    EXPECT_EQ(next.indexLevel, 1);
    ASSERT_TRUE(next.characterUpgrade.has_value());
    // Floor level 2 belongs to the finished island and restarts at 0, while pick level 3 is
    // carried over.
    EXPECT_EQ(next.characterUpgrade->FloorLevel, 0);
    EXPECT_EQ(next.characterUpgrade->PickLevel, 3);
    ASSERT_TRUE(next.randomLevelData.has_value());
    EXPECT_TRUE(next.randomLevelData->isEndLevel);
    EXPECT_EQ(GameController::CountFloor, 1) << "the island's floors (one without lifts) are added";

    // The old level is still loaded here. An ordinary save would put its state over the record of
    // the next island, so the stored text must stay identical.
    rt.SendApplicationFocus(false);  // during the scene change
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::Game), written);
    EXPECT_FALSE(engine::Prefs::HasKey(StoreKeys::LevelData));
    Tick(1);
    EXPECT_EQ(rt.scenes().GetActiveScene()->name(), "Level_2");
}

TEST_F(GameControllerTest, RestartMidLevelRestoresInsteadOfRandomizing) {
    StartLevel();
    auto blocks = engine::Runtime::FindAll<RandomizeGemsSpawn>();
    ASSERT_FALSE(blocks.empty());
    // Dig three shards out of the first block, then save as a focus loss would.
    std::vector<int32_t> keep = blocks.front()->GetCountEnableShard().IndexShard;
    // The list holds the shards still in place, so removing three indices and loading the rest
    // digs those three out.
    keep.erase(keep.begin(), keep.begin() + 3);
    blocks.front()->LoadDataShard(keep, blocks.front()->IndexMaterial);
    GameController::GameFloorLevel = 2;
    rt.SendApplicationFocus(false);
    const size_t intact = blocks.front()->GetCountEnableShard().IndexShard.size();

    SaveDataManager::ResetCaches();  // the app closes and starts again
    // Unlike LoadSceneNow, this request is carried out during a tick, so frames must pass before
    // the new scene can be inspected.
    rt.scenes().LoadScene(1);
    Tick(2);
    // The earlier pointers belong to the unloaded scene and must be looked up again. Comparing the
    // two front blocks relies on both builds listing them in the same order.
    auto again = engine::Runtime::FindAll<RandomizeGemsSpawn>();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front()->GetCountEnableShard().IndexShard.size(), intact);
    EXPECT_EQ(BoughtFloorsOpened(), 2) << "bought floors are opened again";
}

TEST_F(GameControllerTest, NearestFloorCostTakesTheFirstOfEquallyNearBlocks) {
    StartLevel();
    LevelController* level = GameController::Instance()->level.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->PartOfFloor.size(), 2u);
    const glm::vec3 a = level->PartOfFloor[0].Ground[0]->CenterPosition();
    const glm::vec3 b = level->PartOfFloor[1].Ground[0]->CenterPosition();
    const glm::vec3 middle = (a + b) * 0.5f;
    // Confirms the tie first; without it the next line would merely test which floor is nearer.
    EXPECT_FLOAT_EQ(glm::distance(middle, a), glm::distance(middle, b));
    EXPECT_DOUBLE_EQ(GameController::CostInCurrentFloors(middle), level->GetCostOnlyOpenFloor(0));
    // A point 0.1 below the second block is clearly nearest to it, which shows that the first
    // floor won above by order alone.
    EXPECT_DOUBLE_EQ(GameController::CostInCurrentFloors(b + glm::vec3(0, -0.1f, 0)), level->GetCostOnlyOpenFloor(1));
}
