#include <string>
#include <vector>

#include "MovementFixture.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameSettings.h"
#include "game/movement/ChangeGameTypeTrigger.h"
#include "game/movement/StairController.h"
#include "game/movement/StairsTriggerEnter.h"
#include "game/movement/SwipeStairsTriggerEnter.h"
#include "game/presentation/SoundCueLog.h"

using namespace game;
using movement_test::ExpectNear;
using movement_test::MovementFixture;

namespace {

class StairsTest : public MovementFixture {
protected:
    // Describes one landing. The vector is a step through the landing list, not a height: 1 leads
    // from landing 0 to landing 1, even though that one lies lower, and -1 leads back. The height
    // y and the exit are world values.
    struct LandingEntry {
        float y;
        int vector;
        glm::vec3 exit;
        bool swipe = false;
    };

    // Creates the root at the height of the first landing, then one child per entry in list order;
    // the tests index floor in that same order. All landings share one x, so they stand directly
    // above each other.
    StairController& MakeStairs(const std::vector<LandingEntry>& landings, float x = 6.0f) {
        engine::Runtime::BuildScope scope;
        engine::GameObject& root = scene.CreateObject("Stairs");
        root.transform().SetPosition({x, landings.empty() ? 0.0f : landings[0].y, 0.0f});
        auto& stairs = root.AddComponent<StairController>();
        engine::GameObject& box = engine::GameObject::Create("StairBox", &root.transform());
        stairs.stairBox = &box;
        for (size_t i = 0; i < landings.size(); ++i) {
            const LandingEntry& entry = landings[i];
            engine::GameObject& go = engine::GameObject::Create("Landing" + std::to_string(i), &root.transform());
            go.transform().SetPosition({x, entry.y, 0.0f});
            auto& collider = go.AddComponent<engine::BoxCollider>();
            collider.SetSize({1.6f, 1.2f, 1.6f});
            // Half the height as the centre puts the bottom of the box at the landing's own level,
            // so it reaches from there to 1.2 above.
            collider.SetCenter({0.0f, 0.6f, 0.0f});
            collider.SetIsTrigger(true);
            // Both kinds are handled through the base type, so the set-up below is shared and a
            // swipe landing differs only in its component.
            StairsTriggerEnter& landing =
                entry.swipe ? go.AddComponent<SwipeStairsTriggerEnter>() : go.AddComponent<StairsTriggerEnter>();
            landing.VectorMove = entry.vector;
            engine::GameObject& exit = engine::GameObject::Create(go.name() + "Exit", &go.transform());
            exit.transform().SetPosition(entry.exit);
            landing.exitPoint.emplace_back(exit);
            // A slab one unit thick, centred half a unit lower, has its top exactly at the
            // landing: -5 gives a centre of -5.5. Landings at ground level get none.
            if (entry.y < -0.5f) AddSolid("Floor" + std::to_string(i), {x, entry.y - 0.5f, 0}, {14, 1, 4});
        }
        return stairs;
    }
};

TEST_F(StairsTest, LandingCountsOnlyAMinerArrivingAtItsHeight) {
    StairController& stairs = MakeStairs({{0, 1, {7.5f, 0, 0}}, {-5, -1, {9, -5, 0}}});
    // Kinematic and with the controller off, he stays at the height each case sets instead of
    // falling or walking.
    body->SetIsKinematic(true);
    player->SetEnabled(false);
    // The tolerance works both ways: 0.1 above and 0.15 below count as arrived, 0.3 above and 0.25
    // below do not.
    const struct {
        float dy;
        bool arrives;
    } cases[] = {{0.1f, true}, {-0.15f, true}, {0.3f, false}, {-0.25f, false}};
    StairsTriggerEnter* landing = stairs.floor[1].Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        stairs.animation = engine::Tweens::DelayedCall(100.0f, [] {});  // keep trips from starting
        // He is first put at x = 0, outside the box that spans 5.2 to 6.8, so each case begins
        // with a fresh entry.
        miner->transform().SetPosition({0, -5 + c.dy, 0});
        Tick(2);
        miner->transform().SetPosition({6, -5 + c.dy, 0});
        Tick(2);
        EXPECT_EQ(stairs.isPlayer, c.arrives);
        EXPECT_EQ(stairs.currentEnter.Get(), c.arrives ? landing : nullptr);
    }
}

TEST_F(StairsTest, TripDownAndBackUpHandsTheMinerBackOnlyAtTheEnd) {
    MakeStairs({{0, 1, {7.5f, 0, 0}}, {-5, -1, {10, -5, 0}}});
    // Records the teleport switch in order. Each trip turns it off at the start and on at the end,
    // so two trips leave four entries.
    std::vector<bool> teleport;
    EventManager::OnTeleportInteractable.Add([&](bool on) { teleport.push_back(on); });
    SoundCueLog::Clear();
    engine::LogCapture log;

    // Walk right onto the top landing.
    Stick(1.0f, 0.0f);
    // The wait must come back with a time of zero or more; a negative result fails the test here
    // instead of confusing the checks below.
    ASSERT_GE(TickUntil([&] { return !player->enabled(); }, 5.0f), 0.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(PlayerController::StairAnimation.IsActive());
    Stick(-1.0f, 1.0f);  // the stick means nothing during the trip
    ASSERT_GE(TickUntil([&] { return player->enabled(); }, 20.0f), 0.0f);
    EXPECT_NEAR(miner->transform().position().y, -5.0f, 0.15f);
    EXPECT_NEAR(miner->transform().position().x, 10.0f, 0.15f);
    EXPECT_FALSE(body->isKinematic());
    // Neither the miner nor the camera may still hang under another object, or they would move
    // along with it later.
    EXPECT_EQ(miner->transform().parent(), nullptr);
    EXPECT_EQ(cameraObject->transform().parent(), nullptr);
    EXPECT_EQ(teleport, (std::vector<bool>{false, true}));
    EXPECT_EQ(SoundCueLog::Recent(), (std::vector<std::string>{"StairEnter", "StairExit"}));
    EXPECT_TRUE(log.Contains("#STAIRS start down"));

    // Walk back onto the bottom landing: up to the surface.
    GameController::PlayerMine();
    Stick(-1.0f, 0.0f);
    ASSERT_GE(TickUntil([&] { return !player->enabled(); }, 5.0f), 0.0f);
    // The stick is released during the trip so that he does not walk on to the left once control
    // returns.
    Rest();
    ASSERT_GE(TickUntil([&] { return player->enabled(); }, 20.0f), 0.0f);
    EXPECT_GT(miner->transform().position().y, -0.6f);
    EXPECT_TRUE(log.Contains("#STAIRS start up"));
    EXPECT_EQ(teleport.size(), 4u);
    // Off the ladder he walks normally again; no new trip starts by itself.
    Tick(50);
    // The top exit at x = 7.5 lies beyond the edge of the landing box at 6.8, so standing there
    // does not count as a new arrival.
    EXPECT_TRUE(player->enabled());
}

TEST_F(StairsTest, EndsOfTheListAndSingleLandingsStartNothing) {
    engine::LogCapture log;
    StairController& single = MakeStairs({{0, 1, {7.5f, 0, 0}}});
    EXPECT_TRUE(log.Contains("#STAIRS 'Stairs' has 1 landing(s)"));
    StairsTriggerEnter* next = nullptr;
    // Setting the current landing by hand tests the lookup alone. With one landing, both steps
    // leave the list, and next must stay untouched.
    single.currentEnter = single.floor[0];
    EXPECT_FALSE(single.GetNextFloor(1, next));
    EXPECT_FALSE(single.GetNextFloor(-1, next));
    EXPECT_EQ(next, nullptr);
    miner->transform().SetPosition({6, 0, 0});
    Tick(20);
    EXPECT_TRUE(player->enabled());

    StairController& pair = MakeStairs({{-10, -1, {3, -10, 0}}, {-15, 1, {3, -15, 0}}}, 0.0f);
    pair.currentEnter = pair.floor[0];
    // From index 0 a step of -1 would be -1, and from index 1 a step of 1 would be 2; both lie
    // outside a list of two.
    EXPECT_FALSE(pair.GetNextFloor(-1, next));
    pair.currentEnter = pair.floor[1];
    EXPECT_FALSE(pair.GetNextFloor(1, next));
    pair.currentEnter = nullptr;  // not one of its landings
    EXPECT_FALSE(pair.GetNextFloor(1, next));
}

TEST_F(StairsTest, SwipeLandingStartsOnUpwardPushAndThenRestsTwoSeconds) {
    StairController& stairs = MakeStairs({{0, 1, {7.5f, 0, 0}, true}, {-5, -1, {10, -5, 0}}});
    auto* landing = dynamic_cast<SwipeStairsTriggerEnter*>(stairs.floor[0].Get());
    ASSERT_NE(landing, nullptr);
    int raised = 0;
    // Assigned directly, so each request for a trip is counted here.
    landing->OnTrigger = [&](StairsTriggerEnter* t) { raised += t ? 1 : 0; };
    engine::LogCapture log;
    // Arriving alone does nothing.
    miner->transform().SetPosition({6, 0, 0});
    Tick(2);
    EXPECT_EQ(raised, 0);
    Stick(0.0f, -0.9f);
    landing->OnTriggerStay(*capsule);
    EXPECT_EQ(raised, 0);
    Stick(0.0f, 0.8f);
    // The first call raises the trigger at once and the rest fall into the pause: 90 ticks of 0.02
    // seconds are 1.8 seconds, less than two.
    for (int i = 0; i < 90; ++i) {
        landing->OnTriggerStay(*capsule);
        Tick();
    }
    EXPECT_EQ(raised, 1);  // 1.8 s held: one trip
    EXPECT_TRUE(log.Contains("Invoke start stairs!"));
    EXPECT_TRUE(log.Contains("stairs verti = 0.8"));
    // Another 15 ticks bring the time since the first trip to 2.1 seconds, so a second one is
    // allowed.
    Tick(15);
    landing->OnTriggerStay(*capsule);
    EXPECT_EQ(raised, 2);
}

}  // namespace
