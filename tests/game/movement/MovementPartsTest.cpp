#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_render/CameraView.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/level/IslandParts.h"
#include "game/mining/LevelController.h"
#include "game/mining/LevelMeshChanger.h"
#include "game/mining/MinerGround.h"
#include "game/mining/MiningParts.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/LiftController.h"
#include "game/movement/MotorMovement.h"
#include "game/movement/MovementParts.h"
#include "game/movement/PassageTally.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/StairController.h"
#include "game/movement/StickmanController.h"
#include "game/movement/TriggerRotateCamera.h"

using namespace game;
using engine::json::Json;

namespace {

// Surface at y = 0, floor 0 at y = -5 and floor 1 at y = -10 on the plane z = 0: stairs at x = 6
// under the mine entrance, a lift at x = 14, and a floor trigger on floor 0 that opens floor 1.
const char* kRecipe = R"({
  "layoutVersion": 1,
  "lifts": [{"name": "Lift1", "x": 14, "z": 0,
             "stops": [{"floor": -1, "y": 0}, {"floor": 0, "y": -5}, {"floor": 1, "y": -10}]}],
  "stairs": [{"name": "Shaft", "x": 6, "z": 0,
              "landings": [{"y": 0, "exit": [[7.5, 0, 0]]}, {"y": -5, "exit": [[10, -5, 0]]}]}],
  "mineEntrance": {"position": [6, 1.5, 0], "size": [3, 3, 3]},
  "floorTriggers": [{"floorNumberOpen": 2, "position": [12, -4, 0], "size": [1, 2, 1]}],
  "player": {"spawn": [0, 0, 0]},
  "camera": {"offset": [0, 1, 0], "distance": 10, "angle": 35}
})";

class MovementPartsTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::Scene& scene = rt.scenes().CreateScene("Level_1");
    Json recipe;

    void SetUp() override {
        PlayerInput::SetJoystick(nullptr);
        PlayerInput::Release();
        EventManager::ClearAllActions();
        GameController::PlayerBase(false);
        IslandParts::Clear();
        RegisterIslandParts();
        scene.CreateObject("GameController").AddComponent<GameController>();
        ASSERT_TRUE(engine::json::Parse(kRecipe, recipe));
    }
    void TearDown() override {
        PlayerInput::Release();
        GameController::PlayerBase(false);
        LiftController::ResetLevel();
        IslandParts::Clear();
    }

    void Solid(const glm::vec3& at, const glm::vec3& size) {
        // As the position is the centre, a slab one unit thick at y = -5.5 has its walking surface
        // at -5.
        engine::GameObject& go = scene.CreateObject("Ground");
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    void BuildIsland() {
        Solid({0, -0.5f, 0}, {60, 1, 20});  // surface
        Solid({10, -5.5f, 0}, {20, 1, 4});  // floor 0
        Solid({14, -10.5f, 0}, {8, 1, 4});  // floor 1
        {
            engine::Runtime::BuildScope scope;
            IslandBuilder::Build(scene, recipe);
        }
        // What the level does at start: register its lifts and open the first two floors.
        LiftController::ResetLevel();
        for (LiftController* lift : engine::Runtime::FindAll<LiftController>()) lift->InitializeLifts();
        LiftController::SetCounterOpenFloor(0);
        LiftController::OpenNewFloor();
        LiftController::OpenNewFloor();
    }

    template <class F>
    bool TickUntil(F&& done, float limitSeconds) {
        // Here the answer is just whether the condition came true, not how long it took; it is
        // checked before each step and once more after the limit.
        for (float t = 0.0f; t < limitSeconds; t += 0.02f) {
            if (done()) return true;
            rt.Tick(0.02f);
        }
        return done();
    }
};

TEST_F(MovementPartsTest, BuildsTheMinerTheCameraAndTheTraversalPieces) {
    BuildIsland();
    engine::GameObject* miner = engine::GameObject::Find("Player");
    ASSERT_NE(miner, nullptr);
    EXPECT_TRUE(miner->CompareTag("Player"));
    ASSERT_NE(miner->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(miner->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_NE(miner->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_NE(miner->GetComponent<StickmanController>(), nullptr);
    // The static accessor must return the very component on the built miner, since the journeys
    // below drive him through it.
    EXPECT_EQ(PlayerController::Object(), miner->GetComponent<PlayerController>());
    ASSERT_NE(CameraFollow::Instance(), nullptr);
    EXPECT_EQ(CameraFollow::Instance()->Target(), &miner->transform());
    EXPECT_NE(CameraFollow::Instance()->gameObject().GetComponent<engine::CameraView>(), nullptr);

    ASSERT_EQ(LiftController::instances.size(), 1u);
    LiftController* lift = LiftController::instances[0].Get();
    EXPECT_EQ(lift->CountFloors(), 3);
    // The top stop is on floor -1, the surface, which gives an offset of 0: the first floor opened
    // is this lift's first stop.
    EXPECT_EQ(lift->offsetFloor, 0);
    EXPECT_EQ(lift->opensFloor, (std::vector<int>{0, 1}));
    EXPECT_EQ(engine::Runtime::FindFirst<StairController>()->floor.size(), 2u);
    const auto problems = IslandBuilder::Check(recipe);
    for (const std::string& p : problems) {
        // rfind with position 0 tests for a prefix. Problems about other sections are let through,
        // because this small recipe is meant to be complete for lifts and stairs only.
        EXPECT_NE(p.rfind("lifts", 0), 0u) << p;
        EXPECT_NE(p.rfind("stairs", 0), 0u) << p;
    }
}

TEST_F(MovementPartsTest, CheckerNamesBadTraversalData) {
    recipe["lifts"][0]["stops"][1]["y"] = 3;
    recipe["stairs"][0]["landings"] = Json::array({Json{{"y", 0}}});
    recipe["floorTriggers"][0]["floorNumberOpen"] = 0;
    const auto problems = IslandBuilder::Check(recipe);
    auto has = [&](const std::string& fragment) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("stops run top to bottom"));
    EXPECT_TRUE(has("at least two landings"));
    EXPECT_TRUE(has("floorNumberOpen must be a positive integer"));

    engine::LogCapture log;
    {
        engine::Runtime::BuildScope scope;
        IslandBuilder::Build(scene, recipe);
    }
    EXPECT_TRUE(log.Contains("#STAIRS stairway 'Shaft' has 1 landing(s) in the recipe: skipped"));
}

// A second lift goes on from the first one's bottom floor: the two open their floors in turn, each
// counted once, and the lower lift's rails show only once its own floors open. The checker refuses
// lifts that do not follow on from one another.
TEST_F(MovementPartsTest, ASecondLiftGoesOnWhereTheFirstEnds) {
    recipe["lifts"] = Json::parse(R"([
      {"name": "Lift1", "x": 14, "z": 0, "stops": [{"floor": -1, "y": 0}, {"floor": 0, "y": -5}]},
      {"name": "Lift2", "x": 16, "z": 0, "stops": [{"floor": 0, "y": -5}, {"floor": 1, "y": -10}]}])");
    for (const std::string& p : IslandBuilder::Check(recipe)) EXPECT_NE(p.rfind("lifts", 0), 0u) << p;
    BuildIsland();
    ASSERT_EQ(LiftController::instances.size(), 2u);
    LiftController* lower = LiftController::instances[1].Get();
    EXPECT_EQ(lower->offsetFloor, 1);
    EXPECT_EQ(LiftController::CounterOpensFloor(), 1) << "floor 0, on both lifts, counts once";
    EXPECT_EQ(lower->opensFloor, (std::vector<int>{0}));
    ASSERT_NE(lower->visualBlockFloor.Get(), nullptr);
    engine::GameObject* rails = nullptr;
    for (const auto& look : lower->visualBlockFloor->Meshs())
        if (look && look->name() == "Lift2ShaftLook0") rails = look.Get();
    ASSERT_NE(rails, nullptr);
    EXPECT_FALSE(rails->activeSelf());
    LiftController::OpenNewFloor();
    EXPECT_EQ(LiftController::CounterOpensFloor(), 2);
    EXPECT_EQ(lower->opensFloor, (std::vector<int>{0, 1}));
    EXPECT_TRUE(rails->activeSelf()) << "the lower lift's rails run down to its newly opened stop";

    auto problems = [&](const char* lifts) {
        recipe["lifts"] = Json::parse(lifts);
        std::string all;
        for (const std::string& p : IslandBuilder::Check(recipe)) all += p + "\n";
        return all;
    };
    EXPECT_NE(problems(R"([{"x": 14, "z": 0, "stops": [{"floor": -1, "y": 0}, {"floor": 0, "y": -5}]},
                          {"x": 16, "z": 0, "stops": [{"floor": 1, "y": -10}, {"floor": 2, "y": -15}]}])")
                  .find("lifts[1]: starts on floor 1, where the lift before it does not end (floor 0)"),
              std::string::npos);
    EXPECT_NE(problems(R"([{"x": 14, "z": 0, "stops": [{"floor": 0, "y": -5}, {"floor": 1, "y": -10}]}])")
                  .find("lifts[0]: the first lift starts on the surface (floor -1), not on floor 0"),
              std::string::npos);
}

// A side passage off floor 0's right end: in through its mouth, the camera turns and he walks along
// the side tunnel, whose far end is closed: pushing on, he stays on its ground.
TEST_F(MovementPartsTest, TheSidePassageEndsInRockNotInTheVoid) {
    recipe["rotationPassages"] = Json::parse(R"([{"name": "SidePassage", "position": [19, -5, 0],
      "size": [0.8, 2, 1.2], "defaultPoint": [18, -5, 0], "sidePoint": [19, -5, 4],
      "floor": {"centre": [19, -5.25, 4.25], "size": [1.6, 0.5, 4.5]}}])");
    for (const std::string& p : IslandBuilder::Check(recipe)) EXPECT_NE(p.rfind("rotationPassages", 0), 0u) << p;
    BuildIsland();
    auto* passage = engine::Runtime::FindFirst<TriggerRotateCamera>();
    ASSERT_NE(passage, nullptr);
    GameController::PlayerMine();
    PlayerController::SetPosition({16.5f, -5.0f, 0.0f});
    rt.Tick(0.02f);
    const int64_t uses = PassageTally::passageUses;
    PlayerInput::SetScripted(1.0f, 0.0f);
    ASSERT_TRUE(TickUntil([&] { return passage->isUsedTrigger; }, 3.0f));
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([&] { return !passage->isUsedTrigger; }, 6.0f));
    EXPECT_EQ(PassageTally::passageUses, uses + 1);
    EXPECT_EQ(CameraFollow::Instance()->CurrentRotate(), CameraRotate::Right);
    // Along the tunnel, away from the mine plane, for longer than it takes to walk its length.
    const float along = MotorMovement::CameraRight().z >= 0.0f ? 1.0f : -1.0f;
    PlayerInput::SetScripted(along, 0.0f);
    for (int i = 0; i < 200; ++i) rt.Tick(0.02f);
    PlayerInput::Release();
    const glm::vec3 at = PlayerController::Position();
    EXPECT_GT(at.z, 5.0f) << "he walked along the side tunnel";
    EXPECT_LT(at.z, 6.5f) << "and stopped at its far end";
    EXPECT_NEAR(at.y, -5.0f, 0.2f) << "on its ground";
}

// The joystick alone: from the spawn down the stairs into the mine, across floor 0 through the
// floor trigger into the lift, down to floor 1 and back, and up the stairs to the surface.
TEST_F(MovementPartsTest, JoystickTakesTheMinerIntoTheMineOntoALiftAndBackUp) {
    BuildIsland();
    PlayerController* player = PlayerController::Object();
    ASSERT_NE(player, nullptr);
    engine::Transform& miner = player->transform();
    CameraFollow* camera = CameraFollow::Instance();
    LiftController* lift = LiftController::instances[0].Get();
    rt.Tick(0.02f);

    PlayerInput::SetScripted(1.0f, 0.0f);
    // The entrance box spans x from 4.5 to 7.5 and the stairs stand at 6, so walking right from 0
    // enters the mine before the stairs take over.
    ASSERT_TRUE(TickUntil([&] { return !player->enabled(); }, 5.0f)) << "never reached the stairs";
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    ASSERT_TRUE(TickUntil([&] { return player->enabled(); }, 20.0f));
    EXPECT_NEAR(miner.position().y, -5.0f, 0.2f);
    rt.Tick(0.02f);
    // Gives the camera 0.6 seconds more to finish its turn to the mine view.
    for (int i = 0; i < 30; ++i) rt.Tick(0.02f);
    // The dot product of two unit vectors is 1 when they point the same way, so this checks the
    // camera's direction whatever its distance.
    EXPECT_NEAR(glm::dot(glm::normalize(camera->CalculateOffset()), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);

    // On along floor 0, through the floor trigger, into the lift.
    ASSERT_TRUE(TickUntil([&] { return lift->isPlayer; }, 5.0f)) << "x " << miner.position().x;
    // The trigger at x = 12 lies before the lift at 14 and raises the count from 1 to 2. Without
    // it the stop at -10 would be closed and the push down would not start a ride.
    EXPECT_EQ(LiftController::CounterOpensFloor(), 2);
    PlayerInput::SetScripted(0.0f, -1.0f);
    ASSERT_TRUE(TickUntil([] { return PlayerController::LiftMovement(); }, 1.0f));
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([] { return !PlayerController::LiftMovement(); }, 10.0f));
    EXPECT_NEAR(miner.position().y, -10.0f, 0.1f);

    PlayerInput::SetScripted(0.0f, 1.0f);
    ASSERT_TRUE(TickUntil([] { return PlayerController::LiftMovement(); }, 1.0f));
    // Let go as soon as the ride has begun: a stick still held up on arrival at -5 could select
    // the open surface stop as well.
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([] { return !PlayerController::LiftMovement(); }, 10.0f));
    EXPECT_NEAR(miner.position().y, -5.0f, 0.1f);
    // Riding up to floor 0 is not leaving the mine; the game type must stay.
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);

    // Back left to the stairs and up; out of the entrance at its height: the surface.
    PlayerInput::SetScripted(-1.0f, 0.0f);
    ASSERT_TRUE(TickUntil([&] { return !player->enabled(); }, 5.0f)) << "x " << miner.position().x;
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([&] { return player->enabled(); }, 20.0f));
    // A loose bound that merely tells the top landing from floor 0; the walk out of the entrance
    // follows.
    EXPECT_GT(miner.position().y, -0.5f);
    PlayerInput::SetScripted(1.0f, 0.0f);
    // He has to go right past the entrance box's edge at 7.5, at its own height, for the surface
    // to return.
    ASSERT_TRUE(TickUntil([] { return GameController::GetGameType() == GameType::Base; }, 3.0f));
    PlayerInput::Release();
    for (int i = 0; i < 30; ++i) rt.Tick(0.02f);
    // The expected direction is asked of the camera, so the check follows its setting for the
    // surface view.
    EXPECT_NEAR(glm::dot(glm::normalize(camera->CalculateOffset()), camera->DirectionFor(GameType::Base)), 1.0f, 1e-4f);
}

// The first island as authored, with the traversal data this area needs: exits that lead the miner
// off the stair landings onto solid ground, a joystick-gated bottom landing (floor 0's right-hand
// block lies beyond it) and the floor trigger on floor 0, so that walking from the stairs to the
// lift opens floor 1.
TEST_F(MovementPartsTest, IslandOneFromSpawnIntoTheMineDigRideAndClimbBack) {
    Json island;
    ASSERT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_01.json", island));
    island["stairs"][0]["landings"][0]["exit"] = Json::parse("[[0.5, 0, 4]]");
    island["stairs"][0]["landings"][1]["exit"] = Json::parse("[[0.5, -5, 4]]");
    island["stairs"][0]["landings"][1]["swipe"] = true;
    island["floorTriggers"] =
        Json::parse(R"([{"floorNumberOpen": 2, "position": [0, -3.75, 4], "size": [1, 2.5, 2]}])");
    RegisterIslandParts();
    for (const std::string& p : IslandBuilder::Check(island)) ADD_FAILURE() << p;
    {
        engine::Runtime::BuildScope scope;
        IslandBuilder::Build(scene, island);
    }
    // The spine's start-up: the level opens its first floors, the cabins come to the miner's floor.
    LevelController* level = engine::Runtime::FindFirst<LevelController>();
    ASSERT_NE(level, nullptr);
    level->OpenFirstFloors();
    LiftController::FindSelectLiftFloor();
    ASSERT_EQ(LiftController::instances.size(), 1u);
    LiftController* lift = LiftController::instances[0].Get();
    PlayerController* player = PlayerController::Object();
    ASSERT_NE(player, nullptr);
    engine::Transform& miner = player->transform();
    CameraFollow* camera = CameraFollow::Instance();
    rt.Tick(0.02f);

    // Spawn to the mine plane, then right into the entrance and onto the stairs.
    PlayerInput::SetScripted(0.0f, 1.0f);
    ASSERT_TRUE(TickUntil([&] { return miner.position().z > 3.9f; }, 3.0f));
    PlayerInput::SetScripted(1.0f, 0.0f);
    ASSERT_TRUE(TickUntil([&] { return !player->enabled(); }, 3.0f)) << "x " << miner.position().x;
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([&] { return player->enabled(); }, 20.0f));
    EXPECT_NEAR(miner.position().y, -5.0f, 0.2f);
    for (int i = 0; i < 30; ++i) rt.Tick(0.02f);
    EXPECT_NEAR(glm::dot(glm::normalize(camera->CalculateOffset()), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
    EXPECT_EQ(LiftController::CounterOpensFloor(), 2) << "the floor trigger opens floor 1";

    // Dig a little into the right-hand block.
    PlayerInput::SetScripted(1.0f, 0.0f);
    ASSERT_TRUE(TickUntil([] { return MinerGround::Mine(); }, 3.0f)) << "x " << miner.position().x;
    for (int i = 0; i < 50; ++i) rt.Tick(0.02f);

    // Left into the lift, down to floor 1 and back.
    PlayerInput::SetScripted(-1.0f, 0.0f);
    ASSERT_TRUE(TickUntil([&] { return lift->isPlayer; }, 5.0f)) << "x " << miner.position().x;
    PlayerInput::SetScripted(0.0f, -1.0f);
    ASSERT_TRUE(TickUntil([] { return PlayerController::LiftMovement(); }, 1.0f));
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([&] { return miner.parent() == &lift->transform(); }, 3.0f));  // riding
    glm::vec3 rideEnd;
    ASSERT_TRUE(LiftController::CompleteMovement(rideEnd));
    EXPECT_NEAR(rideEnd.y, -10.0f, 1e-4f);
    ASSERT_TRUE(TickUntil([] { return !PlayerController::LiftMovement(); }, 10.0f));
    EXPECT_NEAR(miner.position().y, -10.0f, 0.1f);
    PlayerInput::SetScripted(0.0f, 1.0f);
    ASSERT_TRUE(TickUntil([] { return PlayerController::LiftMovement(); }, 1.0f));
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([] { return !PlayerController::LiftMovement(); }, 10.0f));
    EXPECT_NEAR(miner.position().y, -5.0f, 0.1f);

    // Right onto the bottom landing, push up; the walk-off leaves the entrance at its height: the surface.
    PlayerInput::SetScripted(1.0f, 0.0f);
    ASSERT_TRUE(TickUntil([&] { return miner.position().x > 1.9f; }, 5.0f)) << "x " << miner.position().x;
    EXPECT_TRUE(player->enabled());
    PlayerInput::SetScripted(0.0f, 1.0f);
    ASSERT_TRUE(TickUntil([&] { return !player->enabled(); }, 1.0f)) << "x " << miner.position().x;
    PlayerInput::Release();
    ASSERT_TRUE(TickUntil([&] { return player->enabled(); }, 20.0f));
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
    for (int i = 0; i < 30; ++i) rt.Tick(0.02f);
    EXPECT_NEAR(miner.position().y, 0.0f, 0.1f);
    EXPECT_NEAR(glm::dot(glm::normalize(camera->CalculateOffset()), camera->DirectionFor(GameType::Base)), 1.0f, 1e-4f);
}

}  // namespace
