#include <string>
#include <vector>

#include <optional>

#include "MovementFixture.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameSettings.h"
#include "game/movement/ChangeGameTypeTrigger.h"
#include "game/movement/FloorOpenTrigger.h"
#include "game/movement/LiftController.h"
#include "game/movement/LiftInvoker.h"
#include "game/movement/MineLiftController.h"
#include "game/movement/OnPlayerTrigger.h"
#include "game/presentation/SoundCueLog.h"

using namespace game;
using movement_test::ExpectNear;
using movement_test::MovementFixture;

namespace {

class LiftTest : public MovementFixture {
protected:
    // A cabin at x = -8 whose stops are at the given heights (top first); solid floors under each
    // stop below the surface.
    LiftController& MakeLift(const std::string& name, std::vector<float> stops, int offsetFloor = 0, float x = -8.0f) {
        engine::Runtime::BuildScope scope;
        engine::GameObject& root = scene.CreateObject(name);
        std::vector<engine::Ref<engine::GameObject>> points;
        for (size_t i = 0; i < stops.size(); ++i) {
            engine::GameObject& stop =
                engine::GameObject::Create(name + "_Stop" + std::to_string(i), &root.transform());
            stop.transform().SetPosition({x, stops[i], 0.0f});
            points.emplace_back(stop);
            if (stops[i] < -0.5f)
                AddSolid(name + "_Floor" + std::to_string(i), {x, stops[i] - 0.5f, 0.0f}, {12, 1, 12});
        }
        engine::GameObject& cabin = engine::GameObject::Create(name + "Cabin", &root.transform());
        cabin.transform().SetPosition(stops.empty() ? glm::vec3(x, 0, 0) : glm::vec3(x, stops[0], 0.0f));
        auto& box = cabin.AddComponent<engine::BoxCollider>();
        box.SetSize({2.0f, 2.4f, 2.0f});
        box.SetCenter({0.0f, 1.2f, 0.0f});
        box.SetIsTrigger(true);
        auto& lift = cabin.AddComponent<LiftController>();
        lift.floorPoint = points;
        lift.offsetFloor = offsetFloor;
        return lift;
    }

    // What the level does at start: register the cabins and open the first two floors.
    static void OpenFirstFloors(std::initializer_list<LiftController*> lifts) {
        // The order matters: clear the registry, register the cabins, set the counter to 0, which
        // also empties their opened stops, and then open floors. Two calls open stops 0 and 1 of a
        // lift with offset 0.
        LiftController::ResetLevel();
        for (LiftController* l : lifts) l->InitializeLifts();
        LiftController::SetCounterOpenFloor(0);
        LiftController::OpenNewFloor();
        LiftController::OpenNewFloor();
    }
};

TEST_F(LiftTest, NearestStopWalksFromTheTopAndTheLaterOfEqualStopsWins) {
    LiftController& lift = MakeLift("Lift1", {0.0f, -5.0f, -10.0f});
    LiftController& empty = MakeLift("Empty", {});
    const struct {
        float y;
        int index;
    } cases[] = {{1.0f, 0}, {-2.0f, 0}, {-2.5f, 1}, {-4.0f, 1}, {-7.5f, 2}, {-30.0f, 2}};
    // With stops at 0, -5 and -10, a height of -2.5 is equally far from the first two and must
    // give 1, and -7.5 must give 2. Heights outside the range, such as 1 and -30, give the end
    // stops.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(lift.FindNearestIndexFloor({-8.0f, c.y, 0.0f}), c.index);
    }
    // Without stops there is no index to return, so -1 stands for none.
    EXPECT_EQ(empty.FindNearestIndexFloor({0, 0, 0}), -1);
}

TEST_F(LiftTest, OpeningFloorsWalksEveryLiftAndCountsStopsBeyondTheFirst) {
    LiftController& a = MakeLift("A", {0, -5, -10}, 0);
    LiftController& b = MakeLift("B", {-10, -15, -20}, 2, 8.0f);
    a.InitializeLifts();
    b.InitializeLifts();
    // Initializing a lift a second time must not register it twice; the size check below would see
    // 3.
    a.InitializeLifts();
    ASSERT_EQ(LiftController::instances.size(), 2u);
    EXPECT_EQ(LiftController::CounterOpensFloor(), 0);
    // The counter runs from 0 to 4. Lift a, offset 0, opens at 0, 1 and 2; lift b, offset 2, opens
    // at 2, 3 and 4, which are its own stops 0, 1 and 2.
    for (int i = 0; i < 5; ++i) LiftController::OpenNewFloor();
    EXPECT_EQ(a.opensFloor, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(b.opensFloor, (std::vector<int>{0, 1, 2}));
    // Each lift contributes its opened stops less the first, 2 + 2 = 4, although five floors were
    // opened.
    EXPECT_EQ(LiftController::CounterOpensFloor(), 4);
    EXPECT_FALSE(LiftController::Levels());
    EXPECT_TRUE(LiftController::IsHaveLift());
    LiftController::OpenNewFloor();  // beyond every lift: nothing changes
    EXPECT_EQ(a.CountOpensFloor(), 3);
    // The raw counter advances even when no lift has a stop left to open, so it can run past the
    // number of real floors.
    EXPECT_EQ(LiftController::counterOpenFloor, 6);
}

TEST_F(LiftTest, OpeningAndResettingFloorsReachesEveryCabin) {
    LiftController& a = MakeLift("A", {0, -5, -10, -15}, 0);
    OpenFirstFloors({&a});
    EXPECT_EQ(a.opensFloor, (std::vector<int>{0, 1}));
    EXPECT_EQ(LiftController::CounterOpensFloor(), 1);
    // Setting the counter back also empties the cabin's list, so floors have to be opened again
    // afterwards.
    LiftController::SetCounterOpenFloor(0);
    EXPECT_TRUE(a.opensFloor.empty());
}

TEST_F(LiftTest, RidesOnlyBetweenOpenedStops) {
    LiftController& lift = MakeLift("Lift1", {0, -5, -10});
    OpenFirstFloors({&lift});
    // Cabin and miner are both put at stop 1 by hand; the tick then lets physics report the
    // overlap that sets isPlayer.
    lift.transform().SetPosition(lift.StopPosition(1));
    miner->transform().SetPosition({-8, -5, 0});
    Tick();
    ASSERT_TRUE(lift.isPlayer);
    const struct {
        float v;
        bool rides;
    } cases[] = {{-1.0f, false}, {0.0f, false}};
    // Down from stop 1 is refused because stop 2 is still closed, and a centred stick selects
    // nothing. A refusal must also leave the ride flag off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        Stick(0.0f, c.v);
        EXPECT_EQ(lift.SelectNextFloor(1), c.rides);
        EXPECT_FALSE(PlayerController::LiftMovement());
    }
    Stick(0.0f, 1.0f);
    EXPECT_FALSE(lift.SelectNextFloor(0));  // above the top stop
    // Opens stop 2, so the same downward push that was refused above now starts a ride.
    LiftController::OpenNewFloor();
    Stick(0.0f, -1.0f);
    EXPECT_TRUE(lift.SelectNextFloor(1));
    EXPECT_TRUE(PlayerController::LiftMovement());
}

TEST_F(LiftTest, SurfaceLiftCarriesTheMinerDownAndBackOnlyOnceUntilHeLeaves) {
    LiftController& lift = MakeLift("Lift1", {0, -5, -10});
    OpenFirstFloors({&lift});
    std::vector<bool> teleport;
    // Records each switch of the teleport event; one ride must turn it off at the start and on
    // again at the end, giving false, true.
    EventManager::OnTeleportInteractable.Add([&](bool on) { teleport.push_back(on); });
    SoundCueLog::Clear();

    // Walk left into the cabin with the stick, then let go: the cabin starts down by itself.
    Stick(-1.0f, 0.0f);
    ASSERT_GE(TickUntil([&] { return lift.isPlayer; }, 5.0f), 0.0f);
    Rest();
    // The stick is already released, so this start comes from the lift itself and not from a
    // selection.
    ASSERT_GE(TickUntil([] { return PlayerController::LiftMovement(); }, 1.0f), 0.0f);
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    ASSERT_GE(TickUntil([] { return !PlayerController::LiftMovement(); }, 10.0f), 0.0f);
    EXPECT_NEAR(miner->transform().position().y, -5.0f, 0.05f);
    EXPECT_NEAR(miner->transform().position().x, -8.0f, 0.05f);
    // The ride must undo what it did to the miner: he is detached from the cabin and his body is
    // back under physics.
    EXPECT_EQ(miner->transform().parent(), nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(teleport, (std::vector<bool>{false, true}));
    EXPECT_EQ(SoundCueLog::Recent(), (std::vector<std::string>{"LiftEnter", "LiftExit"}));
    EXPECT_EQ(cameraObject->transform().parent(), nullptr);

    // Without input nothing more happens (stop 2 is closed).
    Tick(30);
    // Thirty frames are 0.6 seconds at the fixture's step.
    EXPECT_FALSE(PlayerController::LiftMovement());

    // Up: back to the surface, and no automatic descent while he stays.
    engine::LogCapture log;
    Stick(0.0f, 1.0f);
    ASSERT_GE(TickUntil([] { return PlayerController::LiftMovement(); }, 1.0f), 0.0f);
    Rest();
    ASSERT_GE(TickUntil([] { return !PlayerController::LiftMovement(); }, 10.0f), 0.0f);
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
    // This flag is what holds back the automatic descent after arriving at the surface; it stays
    // set while he remains in the cabin.
    EXPECT_TRUE(lift.isFirstFloor);
    EXPECT_TRUE(log.Contains("#STAIRS set true"));
    // Two seconds of standing still, longer than the one second within which the first descent had
    // to start.
    Tick(100);
    EXPECT_FALSE(PlayerController::LiftMovement());
    EXPECT_NEAR(miner->transform().position().y, 0.0f, 0.05f);

    // Out of the cabin for over a second: the next visit descends again.
    Stick(1.0f, 0.0f);
    ASSERT_GE(TickUntil([&] { return !lift.isPlayer; }, 3.0f), 0.0f);
    Rest();
    // 60 frames are 1.2 seconds, just past the second he must stay outside before the flag is
    // cleared.
    Tick(60);
    EXPECT_FALSE(lift.isFirstFloor);
    EXPECT_TRUE(log.Contains("#STAIRS Exit"));
}

TEST_F(LiftTest, MultiplierHalvesWalkInAndRideAndASaveSeesTheRideEnd) {
    for (const float m : {1.0f, 2.0f}) {
        SCOPED_TRACE(m);
        LiftController::ResetLevel();
        LiftController& lift = MakeLift("Lift" + std::to_string(static_cast<int>(m)), {0, -6, -12});
        OpenFirstFloors({&lift});
        lift.isFirstFloor = true;  // no automatic start
        miner->transform().SetPosition({-7.0f, 0.0f, 0.0f});
        Tick();
        ASSERT_TRUE(lift.isPlayer);
        PlayerController::SetMultiply(m);
        Stick(0.0f, -1.0f);
        ASSERT_TRUE(lift.SelectNextFloor(0));
        const float walk =
            glm::length(glm::vec3(-8, miner->transform().position().y, 0) - miner->transform().position());
        EXPECT_NEAR(lift.movementLift.Duration(), walk / m, 1e-4f);
        glm::vec3 end;
        ASSERT_TRUE(LiftController::CompleteMovement(end));
        EXPECT_NEAR(end.x, -8.0f, 1e-4f);
        Rest();
        ASSERT_GE(TickUntil([&] { return lift.movementLift.Duration() > walk / m + 0.01f || walk < 0.01f; }, 3.0f),
                  0.0f);
        const float ride = 6.0f / 3.0f / GameSettings::Data().LiftSpeed() / m;  // distance / 3 / speed / m
        EXPECT_NEAR(lift.movementLift.Duration(), ride, 0.05f * ride);
        ASSERT_TRUE(LiftController::CompleteMovement(end));
        ExpectNear(end, {-8, -6, 0});
        ASSERT_GE(TickUntil([] { return !PlayerController::LiftMovement(); }, 10.0f), 0.0f);
        EXPECT_FALSE(LiftController::CompleteMovement(end));
        ExpectNear(end, glm::vec3(0.0f));
        PlayerController::SetMultiply(1.0f);
        GameController::PlayerBase(false);
        engine::Runtime::DestroyImmediate(lift.transform().parent()->gameObject());
    }
}

TEST_F(LiftTest, FaultyLiftsAreSkippedWithALogLine) {
    engine::LogCapture log;
    LiftController& none = MakeLift("NoStops", {});
    LiftController& closed = MakeLift("Closed", {0, -5});
    none.InitializeLifts();
    closed.InitializeLifts();
    LiftController::FindSelectLiftFloor();
    EXPECT_TRUE(log.Contains("#STAIRS lift 'NoStopsCabin' has no stops"));
    // The overlap flag is set by hand, so both cabins try to start a ride without the miner being
    // near them.
    none.isPlayer = true;
    closed.isPlayer = true;
    Tick(3);
    // Three frames give one line per cabin: the complaint is made once, not each frame.
    EXPECT_EQ(log.Count("has no stops: no ride"), 1u);
    EXPECT_EQ(log.Count("has no opened stop"), 1u);
    EXPECT_FALSE(PlayerController::LiftMovement());
    // An index beyond the last stop and any index on a lift without stops are refused rather than
    // read.
    EXPECT_FALSE(closed.SelectNextFloor(5));
    EXPECT_FALSE(none.SelectNextFloor(0));
}

TEST_F(LiftTest, CallTriggerBringsEveryCabinToTheMinersFloor) {
    LiftController& lift = MakeLift("Lift1", {0, -5, -10});
    lift.InitializeLifts();
    engine::GameObject& call = AddTrigger("Call", {0, -10, 0}, {2, 2, 2});
    call.AddComponent<LiftInvoker>();
    engine::LogCapture log;
    // The lift's slabs span x from -14 to -2, so nothing would hold the miner up at x = 0; a
    // kinematic body stays where it is put.
    body->SetIsKinematic(true);
    miner->transform().SetPosition({0, -10, 0});
    Tick();
    EXPECT_TRUE(log.Contains("Lift1 invoke"));
    // The cabin goes to stop 2 although no floor has been opened: a call does not depend on opened
    // stops.
    ExpectNear(lift.transform().position(), {-8, -10, 0});
}

TEST_F(LiftTest, FloorTriggerOpensOnlyTheNextFloor) {
    LiftController& lift = MakeLift("Lift1", {0, -5, -10, -15, -20});
    OpenFirstFloors({&lift});
    engine::LogCapture log;
    body->SetIsKinematic(true);
    const struct {
        int floorNumberOpen;
        int countAfter;
    } visits[] = {{5, 1}, {3, 1}, {2, 2}, {2, 2}, {3, 3}, {1, 3}};
    float x = 3.0f;
    // The count starts at 1, and a trigger works when its number is exactly one more. So 5 and 3
    // do nothing, 2 raises it to 2, a repeated 2 does nothing, 3 raises it to 3, and 1 is already
    // behind.
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.floorNumberOpen);
        engine::GameObject& go = AddTrigger("Open", {x, 1, 0}, {1, 2, 1});
        go.AddComponent<FloorOpenTrigger>().floorNumberOpen = visit.floorNumberOpen;
        miner->transform().SetPosition({x, 0, 0});
        Tick(2);
        EXPECT_EQ(LiftController::CounterOpensFloor(), visit.countAfter);
        // A fresh trigger three units on makes each visit a new entry, clear of the previous box.
        x += 3.0f;
    }
    EXPECT_TRUE(log.Contains("2 and 2\nNew floor open Lift1"));
    EXPECT_EQ(log.Count("New floor open Lift1"), 2u);
}

TEST_F(LiftTest, MineEntranceSwitchesOnlyAtEntranceHeight) {
    AddTrigger("Entrance", {0, 0, 5}, {2, 3, 2}).AddComponent<ChangeGameTypeTrigger>();
    // The miner is later placed at -0.5, inside the surface slab; a kinematic body is not pushed
    // out of it.
    body->SetIsKinematic(true);
    miner->transform().SetPosition({0, 0, 5});
    Tick(2);
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    // Leaving it lower (down the stairs) keeps the mine.
    miner->transform().SetPosition({0, -0.5f, 5});
    // A frame at the lower height while still inside the box, so the exit that follows happens
    // below the entrance.
    Tick();
    miner->transform().SetPosition({0, -0.5f, 9});
    Tick(2);
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    // Back in and out at its height: the surface again.
    miner->transform().SetPosition({0, 0, 5});
    Tick(2);
    miner->transform().SetPosition({0, 0, 9});
    Tick(2);
    EXPECT_EQ(GameController::GetGameType(), GameType::Base);
}

TEST_F(LiftTest, MineLiftRidesAnyStopAtHalfAPushAndIsCalledByItsButtons) {
    // Held in an optional so the scope can be closed in the middle of the test, once all fields
    // are set and before the first tick.
    std::optional<engine::Runtime::BuildScope> scope;
    scope.emplace();
    engine::GameObject& root = scene.CreateObject("MineLift");
    root.transform().SetPosition({5, 0, 0});
    auto& mineLift = root.AddComponent<MineLiftController>();
    engine::GameObject& cabin = scene.CreateObject("MineCabin");
    cabin.transform().SetPosition({5, 0, 0});
    mineLift.cabin = &cabin;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& stop = scene.CreateObject("MineStop" + std::to_string(i));
        stop.transform().SetPosition({5, -5.0f * static_cast<float>(i), 0});
        mineLift.floorPoint.emplace_back(stop);
        if (i > 0) AddSolid("MineFloor" + std::to_string(i), {5, -5.0f * i - 0.5f, 0}, {6, 1, 6});
    }
    engine::GameObject& boarding = AddTrigger("Boarding", {5, 1, 0}, {1.5f, 2, 1.5f});
    mineLift.trigger = &boarding.AddComponent<OnPlayerTrigger>();
    // The button's box spans y from -10 to -8, the level of the last stop.
    engine::GameObject& button = AddTrigger("Button", {9, -9, 0}, {1.5f, 2, 1.5f});
    mineLift.liftInvokers.emplace_back(&button.AddComponent<OnPlayerTrigger>());
    scope.reset();

    miner->transform().SetPosition({5, 0, 0});
    Tick(2);
    ASSERT_TRUE(mineLift.isPlayer);
    Stick(0.0f, -0.45f);
    // A push of 0.45 must not start the lift even over several frames, while 0.55 starts it within
    // one. No floor was opened here: this lift does not ask for it.
    Tick(5);
    EXPECT_FALSE(mineLift.isMove);
    Stick(0.0f, -0.55f);
    Tick();
    EXPECT_TRUE(mineLift.isMove);
    Rest();
    ASSERT_GE(TickUntil([&] { return !mineLift.isMove; }, 10.0f), 0.0f);
    EXPECT_NEAR(miner->transform().position().y, -5.0f, 0.05f);
    EXPECT_FALSE(PlayerController::LiftMovement());

    // The call button at floor 2 brings the cabin down to him.
    miner->transform().SetPosition({9, -10, 0});
    Tick(2);
    // Two frames for five units means the cabin is placed at once, not ridden. The button is first
    // in its list, yet the cabin comes to stop 2, the miner's level.
    EXPECT_NEAR(cabin.transform().position().y, -10.0f, 1e-4f);
}

}  // namespace
