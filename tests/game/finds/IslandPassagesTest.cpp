// The mine's other ways through, each on the island whose recipe has it, played through the
// joystick: the ladder shaft down from the surface and back up, the mine lift between floors 4 and
// 5, the side passage that turns the camera, the way home from the deepest floor, and the lift
// shaft's lining that follows the opened floors.
#include "FindsFixture.h"

#include <functional>

#include "engine/physics/Collider.h"

#include "game/mining/FindsTally.h"
#include "game/mining/LevelMeshChanger.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/LiftController.h"
#include "game/movement/MainTriggerMine.h"
#include "game/movement/MineLiftController.h"
#include "game/movement/PassageParts.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/TriggerRotateCamera.h"

using namespace finds_test;
using namespace game;

namespace {

class IslandPassagesTest : public FindsFixture {
protected:
    void StartIsland(int island) {
        UseIsland(island);
        StartLevel();
    }
    // Holds the stick until `done` or the time is up; true when done.
    bool Hold(float h, float v, float seconds, const std::function<bool()>& done) {
        PlayerInput::SetScripted(h, v);
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Tick();
            if (done()) {
                PlayerInput::SetScripted(0.0f, 0.0f);
                return true;
            }
        }
        PlayerInput::SetScripted(0.0f, 0.0f);
        return false;
    }
    static bool InMine() { return GameController::GetGameType() == GameType::Mine; }
    static glm::vec3 At(const char* name) { return engine::GameObject::Find(name)->transform().position(); }
};

TEST_F(IslandPassagesTest, TheLadderShaftTakesTheMinerDownFromTheSurfaceAndBackUp) {
    StartIsland(3);
    engine::GameObject* mouth = engine::GameObject::Find(PassageParts::kShaftMouth);
    ASSERT_NE(mouth, nullptr);
    const glm::vec3 top = mouth->transform().position() + glm::vec3(0.0f, 5.0f, 0.0f);  // the mouth, on the surface
    const glm::vec3 foot = At("ShaftBottom");
    const int64_t rides = FindsTally::shaftRides;

    // On the surface, in front of the mouth's open side, pushing down: in, down the ladder, out at
    // the foot on floor 0 in the mine's view.
    PlayerController::SetPosition({top.x, 0.0f, top.z + 2.2f});
    Tick(5);
    ASSERT_TRUE(Hold(0.0f, -1.0f, 12.0f,
                     [&] {
                         return InMine() && !PlayerController::isAnimStairs() &&
                                PlayerController::Position().y < foot.y + 0.3f;
                     }))
        << "at " << PlayerController::Position().y;
    TickSeconds(0.5f);
    EXPECT_FALSE(PlayerController::Climb()) << "the climb ends at the foot";
    EXPECT_NEAR(PlayerController::Position().x, foot.x, 0.2f);
    EXPECT_EQ(FindsTally::shaftRides, rides + 1);
    TickSeconds(1.0f);
    EXPECT_NEAR(PlayerController::Position().y, foot.y, 0.2f) << "standing on floor 0";
    EXPECT_TRUE(InMine());

    // Along the alcove to the foot's ladder, then up: out at the top, on the surface again.
    const glm::vec3 footTrigger = At(PassageParts::kShaftFoot);
    ASSERT_TRUE(Hold(footTrigger.x > foot.x ? 1.0f : -1.0f, 0.0f, 4.0f,
                     [&] { return std::abs(PlayerController::Position().x - footTrigger.x) < 0.2f; }));
    ASSERT_TRUE(Hold(0.0f, 1.0f, 8.0f, [&] { return !InMine() && !PlayerController::isAnimStairs(); }));
    TickSeconds(1.5f);  // the last step out runs after the climb-out sequence
    EXPECT_LT(glm::distance(PlayerController::Position(), At("ShaftExit")), 0.3f);
    EXPECT_EQ(FindsTally::shaftRides, rides + 2);
    TickSeconds(1.0f);
    EXPECT_NEAR(PlayerController::Position().y, 0.0f, 0.1f) << "on the surface, not down the hole";
    EXPECT_FALSE(InMine());

    // He walks through the well at the foot, then goes up another way (the teleport stone): the
    // mouth still takes him in from the surface.
    GameController::PlayerMine();
    PlayerController::SetPosition(foot + glm::vec3(footTrigger.x > foot.x ? -2.0f : 2.0f, 0.0f, 0.0f));
    Tick(5);
    ASSERT_TRUE(Hold(footTrigger.x > foot.x ? 1.0f : -1.0f, 0.0f, 3.0f,
                     [&] { return PlayerController::GetLastTrigger() == mouth->GetComponent<MainTriggerMine>(); }));
    ASSERT_TRUE(Hold(footTrigger.x > foot.x ? -1.0f : 1.0f, 0.0f, 3.0f,
                     [&] { return std::abs(PlayerController::Position().x - foot.x) > 1.5f; }));
    GameController::PlayerBase(false);
    PlayerController::SetPosition({top.x, 0.0f, top.z + 2.2f});
    Tick(5);
    ASSERT_TRUE(Hold(0.0f, -1.0f, 12.0f,
                     [&] {
                         return InMine() && !PlayerController::isAnimStairs() &&
                                PlayerController::Position().y < foot.y + 0.3f;
                     }))
        << "at " << PlayerController::Position().y;
    EXPECT_EQ(FindsTally::shaftRides, rides + 3);
}

TEST_F(IslandPassagesTest, TheMineLiftCarriesTheMinerBetweenFloorsFourAndFive) {
    StartIsland(4);
    auto* lift = engine::Runtime::FindFirst<MineLiftController>();
    ASSERT_NE(lift, nullptr);
    const glm::vec3 upper = lift->floorPoint[0]->transform().position();
    const glm::vec3 lower = lift->floorPoint[1]->transform().position();
    GameController::PlayerMine();
    // He walks up on floor 5: the call button there brings the cage down to him.
    PlayerController::SetPosition(lower + glm::vec3(-2.5f, 0.0f, 0.0f));
    Tick(5);
    ASSERT_TRUE(Hold(1.0f, 0.0f, 3.0f, [&] { return lift->isPlayer; }));
    EXPECT_NEAR(lift->cabin->transform().position().y, lower.y, 0.01f);
    ASSERT_TRUE(Hold(0.0f, 1.0f, 1.0f, [&] { return lift->isMove; })) << "a push up starts the ride";
    ASSERT_TRUE(Hold(0.0f, 0.0f, 10.0f, [&] { return !lift->isMove; }));
    EXPECT_NEAR(PlayerController::Position().y, upper.y, 0.1f);
    EXPECT_FALSE(PlayerController::LiftMovement());
    // And down again with a push down.
    ASSERT_TRUE(Hold(0.0f, -1.0f, 1.0f, [&] { return lift->isMove; }));
    ASSERT_TRUE(Hold(0.0f, 0.0f, 10.0f, [&] { return !lift->isMove; }));
    TickSeconds(0.5f);
    EXPECT_NEAR(PlayerController::Position().y, lower.y, 0.1f);
    EXPECT_TRUE(InMine()) << "a lift inside the mine never switches to the surface";
}

TEST_F(IslandPassagesTest, TheSidePassageTurnsTheCameraAndBack) {
    StartIsland(5);
    auto* passage = engine::Runtime::FindFirst<TriggerRotateCamera>();
    ASSERT_NE(passage, nullptr);
    CameraFollow* camera = CameraFollow::Instance();
    ASSERT_NE(camera, nullptr);
    GameController::PlayerMine();
    const glm::vec3 at = passage->transform().position();
    PlayerController::SetPosition(at + glm::vec3(2.0f, 0.0f, 0.0f));
    Tick(5);
    // Walking left into it: on the island's left the camera turns left and he walks into the side tunnel.
    ASSERT_TRUE(Hold(-1.0f, 0.0f, 3.0f, [&] { return passage->isUsedTrigger; }));
    PlayerInput::SetScripted(0.0f, 0.0f);
    TickSeconds(4.0f);
    EXPECT_FALSE(passage->isUsedTrigger);
    EXPECT_EQ(camera->CurrentRotate(), CameraRotate::Left);
    EXPECT_LT(glm::distance(PlayerController::Position(), passage->sidePoint->transform().position()), 0.3f);
    TickSeconds(1.0f);
    EXPECT_NEAR(PlayerController::Position().y, at.y, 0.1f) << "the side tunnel has ground";
    // Through it again: the camera turns back and he is on the mine's plane.
    passage->OnTriggerEnter(*PlayerController::Object()->gameObject().GetComponent<engine::Collider>());
    TickSeconds(4.0f);
    EXPECT_EQ(camera->CurrentRotate(), CameraRotate::Default);
    EXPECT_LT(glm::distance(PlayerController::Position(), passage->defaultPoint->transform().position()), 0.3f);
}

TEST_F(IslandPassagesTest, TheWayHomeAtTheDeepestFloorPutsTheMinerOnTheSurface) {
    StartIsland(2);
    engine::GameObject* home = engine::GameObject::Find("WayHome");
    ASSERT_NE(home, nullptr);
    GameController::PlayerMine();
    PlayerController::SetPosition(home->transform().position() + glm::vec3(-2.0f, 0.0f, 0.0f));
    Tick(5);
    ASSERT_TRUE(Hold(1.0f, 0.0f, 3.0f, [&] { return !InMine(); }));
    EXPECT_LT(glm::length(PlayerController::Position()), 0.3f);
    TickSeconds(1.0f);
    EXPECT_NEAR(PlayerController::Position().y, 0.0f, 0.1f);
}

TEST_F(IslandPassagesTest, TheLiftShaftShowsTheLookOfItsOpenedStops) {
    StartIsland(6);
    auto* lift = engine::Runtime::FindFirst<LiftController>();
    ASSERT_NE(lift, nullptr);
    LevelMeshChanger* shaft = lift->visualBlockFloor.Get();
    ASSERT_NE(shaft, nullptr);
    auto shown = [&] {
        int index = -1, count = 0;
        for (size_t i = 0; i < shaft->Meshs().size(); ++i)
            if (shaft->Meshs()[i]->activeSelf()) {
                index = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? index : -1;
    };
    EXPECT_EQ(shown(), LiftController::CounterOpensFloor() - 1) << "rails down to the deepest open floor";
    LiftController::OpenNewFloor();
    EXPECT_EQ(shown(), LiftController::CounterOpensFloor() - 1);
}

}  // namespace
