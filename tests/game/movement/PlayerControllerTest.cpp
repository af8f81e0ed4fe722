#include <cmath>

#include "MovementFixture.h"
#include "engine/tween/Tweens.h"
#include "game/mining/MinerGround.h"
#include "game/movement/MainTriggerMine.h"

using namespace game;
using movement_test::ExpectNear;
using movement_test::MovementFixture;

namespace {

class PlayerControllerTest : public MovementFixture {
protected:
    // Builds a trigger volume at the given place and links it to two separate scene objects, the
    // bottom point and the walk-out point. All three positions are world positions. The build
    // scope lives until the return, so the component and both of its links are set inside the same
    // scope.
    MainTriggerMine* MakeShaft(const glm::vec3& at, const glm::vec3& down, const glm::vec3& exit) {
        engine::Runtime::BuildScope scope;
        engine::GameObject& go = AddTrigger("Shaft", at, {1.5f, 3.0f, 1.5f});
        auto& shaft = go.AddComponent<MainTriggerMine>();
        engine::GameObject& downPoint = scene.CreateObject("Down");
        downPoint.transform().SetPosition(down);
        engine::GameObject& exitPoint = scene.CreateObject("Exit");
        exitPoint.transform().SetPosition(exit);
        shaft.downPoint = &downPoint;
        shaft.exitPoint = &exitPoint;
        return &shaft;
    }
};

// One stick position with the speed multiplier in force; the expected values are worked out from
// these three numbers.
struct SurfaceCase {
    float h, v, multiply;
};

TEST_F(PlayerControllerTest, SurfaceStepRunsAlongTheStickAndKeepsTheFall) {
    // The stick's length scales the speed, so a half push runs at half pace. For -0.3, 0.4 at
    // multiplier 2 the length is 0.5, SpeedMove is 1.0, and the velocity is -0.6 and 0.8 times
    // speedRun on x and z.
    const SurfaceCase cases[] = {{0, 0, 1}, {1, 0, 1}, {0, -1, 1}, {0.6f, 0.8f, 1}, {-0.3f, 0.4f, 2}, {0, 0, 2}};
    Tick();
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v << " x" << c.multiply);
        PlayerController::SetMultiply(c.multiply);
        // Starting with sideways speed shows that x and z are replaced rather than added to, while
        // the -3 on y must come through the step untouched, or running would cancel a fall.
        body->SetVelocity({2.0f, -3.0f, 1.0f});
        Stick(c.h, c.v);
        player->FixedUpdate();
        // The stick's vertical axis drives world z on the surface, not height.
        const glm::vec3 j(c.h, 0.0f, c.v);
        EXPECT_NEAR(stick->SpeedMove(), c.multiply * glm::length(j), 1e-5f);
        const glm::vec3 expected = j * c.multiply * player->speedRun;
        ExpectNear(body->velocity(), {expected.x, -3.0f, expected.z}, 1e-3f);
    }
}

TEST_F(PlayerControllerTest, AtRestOnTheSurfaceTheMinerStopsAtOnce) {
    Tick(5);
    Stick(1.0f, 0.0f);
    Tick(20);
    EXPECT_GT(miner->transform().position().x, 1.0f);
    const float yBefore = body->velocity().y;
    Rest();
    // One tick has to be enough: there is no slowing-down phase after the stick is released.
    Tick();
    EXPECT_EQ(stick->SpeedMove(), 0.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, yBefore, 0.25f);  // only gravity and ground contact touch it
}

TEST_F(PlayerControllerTest, UndergroundMirrorFollowsTheSignAndHoldsAtExactZero) {
    GameController::PlayerMine();
    // A zero follows each sign, so holding is tested for both facings. With -0.5 the mirror turns
    // to -1, the next zero keeps -1, then 0.5 turns it to 1 and the zero after that keeps 1.
    const struct {
        float h;
        float scaleX;
    } steps[] = {{-0.5f, -1.0f}, {0.0f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {-1.0f, -1.0f}, {0.0f, -1.0f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.h);
        Stick(s.h, 0.0f);
        player->FixedUpdate();
        // The mirror is a full 1 or -1 however small the push, whereas the velocity below stays
        // proportional to it.
        EXPECT_EQ(miner->transform().localScale().x, s.scaleX);
        EXPECT_NEAR(body->velocity().x, s.h * player->speedRun, 1e-3f);
    }
}

TEST_F(PlayerControllerTest, DiggingUndergroundRunsAtAThirdOfTheSpeed) {
    Tick();  // the camera takes its place first
    GameController::PlayerMine();
    miner->AddComponent<MinerGround>();
    Stick(0.9f, 0.0f);
    player->FixedUpdate();  // faces +x
    Tick();
    ASSERT_FALSE(MinerGround::Mine());
    // Called by hand after the tick, so the velocity is read straight after the controller set it,
    // before physics can change it.
    player->FixedUpdate();
    EXPECT_NEAR(body->velocity().x, 0.9f * player->speedRun, 1e-3f);
    EXPECT_NEAR(stick->SpeedMove(), 0.9f, 1e-5f);

    // A ground block right in front of the pick.
    AddSolid("Block", miner->transform().position() + glm::vec3(0.7f, 0.9f, 0.0f), {0.5f, 1.4f, 1.0f}, 8);
    // The new block is noticed during a tick, so Mine() has to be refreshed here before the next
    // step reads it. That step then cuts the 0.9 push to 0.9 / 3 = 0.3 for both the body and the
    // running figure.
    Tick();
    ASSERT_TRUE(MinerGround::Mine());
    player->FixedUpdate();
    EXPECT_NEAR(body->velocity().x, 0.3f * player->speedRun, 1e-3f);
    EXPECT_NEAR(stick->SpeedMove(), 0.3f, 1e-5f);
}

TEST_F(PlayerControllerTest, ShaftEntryAcceptsATieButClimbingNeedsAClearUpOrDownPush) {
    MainTriggerMine* shaft = MakeShaft({0, 0, 3}, {0, -5, 3}, {0, 0, 1});
    Tick();
    const struct {
        float h, v;
        bool starts;
    } entries[] = {
        {0.5f, -0.5f, true}, {-0.7f, -0.7f, true}, {0.0f, -0.2f, true}, {0.6f, -0.5f, false}, {-0.5f, 0.49f, false}};
    for (const auto& e : entries) {
        SCOPED_TRACE(testing::Message() << "entry h " << e.h << " v " << e.v);
        Stick(e.h, e.v);
        PlayerController::StartMoveToStairs(shaft->transform(), -1.0f);
        EXPECT_EQ(PlayerController::isAnimStairs(), e.starts);
        player->startStairs.Kill();
    }

    GameController::PlayerMine();
    auto* collider = shaft->gameObject().GetComponent<engine::Collider>();
    player->TriggerStair(*collider, shaft);
    const struct {
        float h, v;
        bool climbs;
    } stays[] = {
        {0.0f, 0.5f, false}, {0.0f, 0.51f, true}, {0.6f, 0.6f, false}, {0.4f, -0.6f, true}, {0.7f, 0.6f, false}};
    for (const auto& s : stays) {
        SCOPED_TRACE(testing::Message() << "stay h " << s.h << " v " << s.v);
        player->isClimb = false;
        Stick(s.h, s.v);
        player->OnTriggerStay(*collider);
        EXPECT_EQ(player->isClimb, s.climbs);
    }
    // A volume that was never registered starts nothing.
    engine::GameObject& other = AddTrigger("Other", {5, 0, 0}, {1, 1, 1});
    player->isClimb = false;
    Stick(0.0f, 1.0f);
    player->OnTriggerStay(*other.GetComponent<engine::Collider>());
    EXPECT_FALSE(player->isClimb);
}

TEST_F(PlayerControllerTest, ClimberAtTargetOutsideEveryTriggerKeepsClimbing) {
    GameController::PlayerMine();
    Tick();
    const glm::vec3 at = miner->transform().position();
    // The volume is 20 units away while its bottom point is only 0.06 below the miner. He is
    // therefore practically at the target without being inside the shaft's trigger.
    MainTriggerMine* shaft = MakeShaft({20, 0, 0}, at + glm::vec3(0.0f, -0.06f, 0.0f), {20, 0, 0});
    PlayerController::SetMultiply(2.0f);
    player->lastTrigger = shaft;
    player->isClimb = true;
    player->isExitStairs = false;
    player->FixedUpdate();
    EXPECT_TRUE(player->isClimb);
    // Close to the target the speed follows the remaining offset instead of the fixed climbing
    // speed: 0.06 down, times multiplier 2, halved, is again 0.06 down.
    ExpectNear(body->velocity(), glm::vec3(0.0f, -0.06f, 0.0f) * 2.0f / 2.0f, 1e-4f);
    EXPECT_FALSE(body->isKinematic());

    // Inside a registered trigger the same step ends the climb.
    player->isExitStairs = true;
    player->FixedUpdate();
    EXPECT_FALSE(player->isClimb);
    EXPECT_EQ(PlayerController::GetLastTrigger(), nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(stick->CurrentState(), StickmanController::State::Idle);
    EXPECT_EQ(stick->SpeedClimb(), 0.0f);
}

TEST_F(PlayerControllerTest, ClimbSpeedIsAThirdOfTheRunSpeedTimesTheMultiplier) {
    GameController::PlayerMine();
    Tick();
    // Four units to go is far enough for the full climbing speed. No multiplier is set in this
    // test, so the expected value is speedRun / 3 alone.
    MainTriggerMine* shaft = MakeShaft({20, 0, 0}, miner->transform().position() + glm::vec3(0, -4, 0), {20, 0, 0});
    player->lastTrigger = shaft;
    player->isClimb = true;
    player->FixedUpdate();
    EXPECT_NEAR(glm::length(body->velocity()), player->speedRun / 3.0f, 1e-4f);
    EXPECT_NEAR(stick->SpeedClimb(), player->speedRun / 3.0f, 1e-4f);
    EXPECT_LT(body->velocity().y, 0.0f);
}

TEST_F(PlayerControllerTest, ASecondShaftSequenceWhileOneRunsIsIgnored) {
    MainTriggerMine* shaft = MakeShaft({0, 0, 3}, {0, -5, 3}, {0, 0, 1});
    Tick();
    Stick(0.0f, -1.0f);
    PlayerController::StartMoveToStairs(shaft->transform(), -1.0f);
    ASSERT_TRUE(PlayerController::isAnimStairs());
    // The handle is kept so that the comparison below can tell the same sequence from a new one
    // that merely happens to be running too.
    const engine::Sequence first = player->startStairs;
    player->isClimb = true;
    // Both kinds of start are tried against the running entry: 2 with the exit point asks for the
    // walk out, -1 with the shaft asks for another entry.
    PlayerController::StartMoveToStairs(shaft->exitPoint->transform(), 2.0f);
    PlayerController::StartMoveToStairs(shaft->transform(), -1.0f);
    EXPECT_TRUE(player->startStairs == first);
    EXPECT_TRUE(player->isClimb);  // an exit would have cleared it
}

TEST_F(PlayerControllerTest, SpeedMultiplierDividesEveryShaftDuration) {
    for (const float m : {1.0f, 2.0f}) {
        SCOPED_TRACE(m);
        MainTriggerMine* shaft = MakeShaft({0, 0, 3}, {0, -5, 3}, {0, 0, 1});
        GameController::PlayerBase(false);
        Tick();
        PlayerController::SetMultiply(m);

        // Entry: a one-second (over m) sequence; the climbing pose comes half-way.
        Stick(0.0f, -1.0f);
        PlayerController::StartMoveToStairs(shaft->transform(), -1.0f);
        const float entry = TickUntil([] { return !PlayerController::isAnimStairs(); }, 5.0f, 0.01f);
        EXPECT_NEAR(entry, 1.0f / m, 0.03f);
        EXPECT_EQ(stick->CurrentState(), StickmanController::State::Stairs);
        EXPECT_TRUE(body->isKinematic());
        ExpectNear(miner->transform().position() * glm::vec3(1, 0, 1), {0, 0, 3}, 1e-3f);

        // Exit: climb to the top (0.5), pause (0.25), walk out (0.5), all over m.
        GameController::PlayerMine();
        player->isClimb = true;
        PlayerController::StartMoveToStairs(shaft->exitPoint->transform(), 2.0f);
        EXPECT_NEAR(stick->SpeedClimb(), player->speedRun * 0.5f / m, 1e-5f);
        EXPECT_FALSE(player->isClimb);
        EXPECT_EQ(stick->CurrentState(), StickmanController::State::ClimbStairs);
        const float exit = TickUntil(
            [&] { return GameController::GetGameType() == GameType::Base && !body->isKinematic(); }, 5.0f, 0.01f);
        EXPECT_NEAR(exit, 1.25f / m, 0.04f);
        ExpectNear(miner->transform().position(), {0, 0, 1}, 1e-3f);
        Rest();
        PlayerController::SetMultiply(1.0f);
        Tick();
    }
}

TEST_F(PlayerControllerTest, DuringALiftRideTheStickDoesNothingWhateverTheGameType) {
    Tick();
    for (const GameType type : {GameType::Base, GameType::Mine}) {
        for (const bool climbing : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " climbing " << climbing);
            if (type == GameType::Base) GameController::PlayerBase(false);
            else GameController::PlayerMine();
            player->isClimb = climbing;
            PlayerController::SetLiftMovement(true);
            body->SetVelocity({1.0f, 2.0f, 0.0f});  // z is frozen underground
            stick->SetSpeedMoveValue(0.25f);
            Stick(-1.0f, 1.0f);
            player->FixedUpdate();
            ExpectNear(body->velocity(), {1.0f, 2.0f, 0.0f});
            EXPECT_EQ(stick->SpeedMove(), 0.25f);
            EXPECT_EQ(miner->transform().localScale().x, 1.0f);
        }
    }
    PlayerController::SetLiftMovement(false);
}

TEST_F(PlayerControllerTest, MultiplierReachesThePickAndRejectsNonsense) {
    PlayerController::SetMultiply(1.6f);
    EXPECT_EQ(PlayerController::Multiply(), 1.6f);
    engine::LogCapture capture;
    // The multiplier divides the shaft durations, so zero or NaN would leave a sequence without a
    // usable length. Both are refused and the last good value stays.
    PlayerController::SetMultiply(0.0f);
    PlayerController::SetMultiply(std::nanf(""));
    EXPECT_EQ(PlayerController::Multiply(), 1.6f);
}

TEST_F(PlayerControllerTest, ShaftMouthHandsTheMinerOverAndSwitchesTheGame) {
    MainTriggerMine* shaft = MakeShaft({0, 0, 3}, {0, -5, 3}, {0, 0, 1});
    Tick();
    body->SetIsKinematic(true);

    // Down-and-sideways with the sideways part larger: mine mode, but no entry move.
    Stick(0.8f, -0.5f);
    // The mode switch and the entry move are decided separately: 0.8 sideways beats 0.5 down, so
    // the move is refused although the game still goes to Mine.
    shaft->OnTriggerEnter(*capsule);
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    EXPECT_FALSE(PlayerController::isAnimStairs());
    EXPECT_EQ(shaft->lastVectorMovement, -1.0f);
    EXPECT_EQ(PlayerController::GetLastTrigger(), shaft);
    ExpectNear(shaft->GetTargetPoint(), {0, -5, 3});
    // The same trigger again is ignored; leaving it underground keeps it registered.
    player->isClimb = true;
    // With isClimb set, a mouth he is not yet registered with would send him to the surface.
    // Staying in Mine shows that the repeated trigger was dropped before that choice.
    shaft->OnTriggerEnter(*capsule);
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    shaft->OnTriggerExit(*capsule);
    EXPECT_EQ(PlayerController::GetLastTrigger(), shaft);

    // A climber entering another mouth: the exit sequence and the surface.
    MainTriggerMine* top = MakeShaft({0, 4, 3}, {0, -5, 3}, {0, 4, 1});
    top->OnTriggerEnter(*capsule);
    EXPECT_EQ(top->lastVectorMovement, 1.0f);
    // On the way up the target is the mouth's own position, not the exit point at z = 1. On the
    // way down it was the bottom point.
    ExpectNear(top->GetTargetPoint(), {0, 4, 3});
    EXPECT_TRUE(PlayerController::isAnimStairs());
    EXPECT_FALSE(player->isClimb);
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
    // While the sequence runs every mouth ignores him; on the surface leaving forgets the trigger.
    shaft->OnTriggerEnter(*capsule);
    EXPECT_EQ(PlayerController::GetLastTrigger(), top);
    top->OnTriggerExit(*capsule);
    EXPECT_EQ(PlayerController::GetLastTrigger(), nullptr);

    // On the surface with the stick down: the entry move and mine mode.
    player->startStairs.Complete();
    // The exit was completed by force above, because a sequence still running would make the shaft
    // ignore him in the next step.
    Tick();
    Stick(0.0f, -1.0f);
    shaft->OnTriggerEnter(*capsule);
    EXPECT_TRUE(PlayerController::isAnimStairs());
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
}

}  // namespace
