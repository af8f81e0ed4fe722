// Ground blocks and shards: side choice, the sphere test, follow-through, breaking, the end of a
// block and the two ways a broken shard leaves (debris with real physics, or a gem into the miner).
#include "MiningFixture.h"
#include "game/mining/MinerGround.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/ShardRenderer.h"

namespace mining_test {
namespace {

using game::GroundCluster;
using game::ShardOfGround;

class GroundClusterTest : public MiningFixture {
protected:
    // A miner (his ground probe) standing at a point.
    void MinerAt(const glm::vec3& at) {
        engine::Runtime::BuildScope scope;
        engine::GameObject& miner = scene->CreateObject("Miner");
        miner.transform().SetPosition(at);
        miner.AddComponent<game::MinerGround>();
    }
    // The pieces are created before the cluster, which takes its shards from the children it
    // finds. Health is set after ReworkClusters, when there are shards to receive it.
    GroundCluster& MakeCluster(const std::vector<glm::vec3>& positions, double health = 10.0) {
        engine::GameObject& block = scene->CreateObject("Block");
        for (const glm::vec3& p : positions) {
            engine::GameObject& piece = engine::GameObject::Create("Shard", &block.transform());
            piece.transform().SetLocalPosition(p);
            piece.transform().SetLocalScale(glm::vec3(0.5f));
            piece.AddComponent<game::ShardRenderer>();
        }
        auto& cluster = block.AddComponent<GroundCluster>();
        cluster.ReworkClusters();
        cluster.SetHealth(health);
        return cluster;
    }
    // The row starts at x = 0, so its centre lies at half of (count - 1) times the spacing: 12 for
    // 25 shards and 4.5 for 10.
    std::vector<glm::vec3> Row(int count, float spacing = 1.0f) {
        std::vector<glm::vec3> out;
        for (int i = 0; i < count; ++i) out.emplace_back(spacing * i, 0.0f, 0.0f);
        return out;
    }
    game::GroundDetector& Detector(const glm::vec3& at, float radius = 0.55f) {
        engine::GameObject& go = scene->CreateObject("PickSphere");
        go.transform().SetPosition(at);
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.SetIsTrigger(true);
        sphere.SetRadius(radius);
        return go.AddComponent<game::GroundDetector>();
    }
    // Looks the shard up by child order, which stays fixed, while the cluster's own list is
    // reordered and loses its broken shards.
    double HealthAt(GroundCluster& c, int index) {
        return c.transform().GetChild(index)->gameObject().GetComponent<ShardOfGround>()->Health;
    }
};

TEST_F(GroundClusterTest, ParticleSpotLiesAmongTheFirstOrLastTwentyShards) {
    GroundCluster& cluster = MakeCluster(Row(25));  // box centre at x = 12
    struct Case {
        float detectorX;
        int millisecond;
        bool left;
        int spot;
    };
    const Case cases[] = {{0.0f, 0, true, 0},    {0.0f, 19, true, 19},  {0.0f, 20, true, 0},    {0.0f, 999, true, 19},
                          {24.0f, 0, false, 24}, {24.0f, 19, false, 5}, {24.0f, 537, false, 7}, {12.0f, 1, false, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.detectorX << " ms " << c.millisecond);
        EXPECT_EQ(cluster.ChooseSide(c.detectorX, c.millisecond), c.spot);
        EXPECT_EQ(cluster.LastSideLeftToRight(), c.left);
    }
}

TEST_F(GroundClusterTest, SideChoiceOnAnEmptyBlockTakesNoModuloByZero) {
    GroundCluster& cluster = MakeCluster({});
    // With no shards there is nothing to take a modulo by, and -1 tells the caller there is no
    // spot.
    EXPECT_EQ(cluster.ChooseSide(0.0f, 500), -1);
}

TEST_F(GroundClusterTest, SphereTestHurtsWhatTheSphereReaches) {
    struct Case {
        glm::vec3 position;
        bool hurt;
        const char* why;
    };
    // Depth is tested first and strictly, so a shard 0.5 away in z is spared although the radius
    // is 0.55. Above the centre just the x distance counts, whatever the height. Below it the full
    // distance applies: (0.3, -0.3, 0.2) is about 0.47 away and is hit.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.5f}, false, "exactly 0.5 away in z"},
        {{0.0f, 0.0f, 0.49f}, true, "just inside the z band"},
        {{0.1f, 2.0f, 0.0f}, true, "above the centre within the radius in x, though far"},
        {{0.6f, 2.0f, 0.0f}, false, "above the centre but beyond the radius in x"},
        {{0.0f, -0.6f, 0.0f}, false, "below the centre and outside the sphere"},
        {{0.3f, -0.3f, 0.2f}, true, "inside the sphere"},
    };
    std::vector<glm::vec3> positions;
    for (const Case& c : cases) positions.push_back(c.position);
    GroundCluster& cluster = MakeCluster(positions);
    cluster.StrikePass(glm::vec3(0.0f), 0.55f, 1.0);
    // Shards are children in case order; the cluster reorders only its own list.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        EXPECT_EQ(HealthAt(cluster, static_cast<int>(i)), cases[i].hurt ? 9.0 : 10.0);
    }
    // A second pass of the same strike hurts nobody twice.
    cluster.StrikePass(glm::vec3(0.0f), 0.55f, 1.0);
    EXPECT_EQ(HealthAt(cluster, 1), 9.0);
}

TEST_F(GroundClusterTest, OneShardFollowThroughHitsShardZeroFromTheLeftAndNothingFromTheRight) {
    struct Case {
        float sphereX;
        int hurt;
        int followedThrough;  // -1: none
    };
    for (const Case c : {Case{4.0f, 4, 0}, Case{5.0f, 5, -1}}) {
        SCOPED_TRACE(c.sphereX);
        GroundCluster& cluster = MakeCluster(Row(10));  // box centre x = 4.5
        cluster.Collider->SetEnabled(false);            // one strike, started by hand
        cluster.SolidCollider->SetEnabled(false);
        game::GroundDetector& detector = Detector({c.sphereX, 0.0f, 0.0f});
        auto* sphere = detector.gameObject().GetComponent<engine::SphereCollider>();
        cluster.BeginStrike(detector, *sphere);
        Tick(2);
        detector.gameObject().SetActive(false);
        Tick(3);
        EXPECT_FALSE(cluster.IsPickTrigger());
        for (int i = 0; i < 10; ++i) {
            const double expected = (i == c.hurt || i == c.followedThrough) ? 9.0 : 10.0;
            EXPECT_EQ(HealthAt(cluster, i), expected) << "shard " << i;
        }
        engine::Runtime::DestroyImmediate(detector.gameObject());
        engine::Runtime::DestroyImmediate(cluster.gameObject());
    }
}

TEST_F(GroundClusterTest, AStrikeThatReachesNoShardHurtsTheNearestWithinTwiceItsRadius) {
    struct Case {
        glm::vec3 sphere;
        int hurt;  // -1: none
        const char* why;
    };
    const Case cases[] = {
        {{-0.3f, 0.6f, 0.0f}, 0, "over the low end, 0.67 from the first shard"},
        {{2.3f, 0.6f, 0.2f}, 2, "over the other end"},
        {{-0.3f, 1.2f, 0.0f}, -1, "nothing within 1.1"},
        {{0.0f, 0.6f, 0.55f}, -1, "the nearest is off the mine plane"},
        {{1.0f, 0.3f, 0.0f}, 1, "the sphere test reached it: hurt once, nothing more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GroundCluster& cluster = MakeCluster(Row(3));
        cluster.Collider->SetEnabled(false);  // one strike, started by hand
        cluster.SolidCollider->SetEnabled(false);
        game::GroundDetector& detector = Detector(c.sphere);
        cluster.BeginStrike(detector, *detector.gameObject().GetComponent<engine::SphereCollider>());
        Tick(2);
        detector.gameObject().SetActive(false);
        Tick(2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(HealthAt(cluster, i), i == c.hurt ? 9.0 : 10.0) << "shard " << i;
        engine::Runtime::DestroyImmediate(detector.gameObject());
        engine::Runtime::DestroyImmediate(cluster.gameObject());
    }
}

TEST_F(GroundClusterTest, DamageIsPickStrengthTimesPowerMultiplier) {
    GroundCluster& cluster = MakeCluster({{0.0f, 0.0f, 0.0f}}, 10.0);
    cluster.Collider->SetEnabled(false);
    cluster.SolidCollider->SetEnabled(false);
    game::GroundDetector& detector = Detector({0.0f, 0.0f, 0.0f});
    detector.Damage(3.0);
    detector.Multiply(2.0f);
    cluster.BeginStrike(detector, *detector.gameObject().GetComponent<engine::SphereCollider>());
    Tick(1);
    // Strength 3 times multiplier 2 takes 6 from a health of 10.
    EXPECT_EQ(HealthAt(cluster, 0), 4.0);
}

TEST_F(GroundClusterTest, HealthReachingExactlyZeroBreaksTheShard) {
    struct Case {
        double health, damage;
        bool breaks;
    };
    // A remainder of 0.001 keeps the shard whole, while reaching zero or going below it breaks the
    // shard.
    for (const Case c : {Case{2.0, 2.0, true}, Case{2.0, 1.999, false}, Case{2.0, 3.0, true}, Case{0.5, 0.5, true}}) {
        // The second shard keeps the block from ending when the first one breaks.
        GroundCluster& cluster = MakeCluster({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, c.health);
        ShardOfGround& shard = *cluster.shards[0];
        EXPECT_EQ(shard.TakeDamage(c.damage), c.breaks) << c.health << " - " << c.damage;
        EXPECT_EQ(shard.isInactive, c.breaks);
        EXPECT_EQ(shard.gameObject().layer(), c.breaks ? game::MiningLayers::BrokenShard : 0);
        // In the breaking rows the second blow must return false. The 1.999 row is excluded by
        // c.breaks, because there the second blow may rightly be the one that breaks the shard.
        EXPECT_FALSE(shard.TakeDamage(c.damage) && c.breaks) << "a broken shard breaks only once";
    }
}

TEST_F(GroundClusterTest, LastShardEndsTheBlockAtOnceAndDeactivatesItFiveSecondsLater) {
    GroundCluster& cluster = MakeCluster({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, 1.0);
    Tick(1);  // Start: the debug toggle is subscribed
    // A radius of 2 covers both shards, and with 1 health each a single strike empties the block.
    game::GroundDetector& detector = Detector({0.0f, 0.0f, 0.0f}, 2.0f);
    cluster.BeginStrike(detector, *detector.gameObject().GetComponent<engine::SphereCollider>());
    Tick(1);
    ASSERT_TRUE(cluster.shards.empty());
    EXPECT_TRUE(cluster.IsEnded());
    EXPECT_FALSE(cluster.Collider->enabled());
    EXPECT_FALSE(cluster.SolidCollider->enabled());

    // The debug toggle never brings back the box of an ended block.
    game::EventManager::GroundColliderActive.Invoke(true);
    EXPECT_FALSE(cluster.Collider->enabled());
    EXPECT_FALSE(cluster.SolidCollider->enabled());

    // 4.9 seconds is just short of the delay, and the further 0.2 carries the clock past five.
    TickSeconds(4.9f);
    EXPECT_TRUE(cluster.gameObject().activeSelf());
    TickSeconds(0.2f);
    EXPECT_FALSE(cluster.gameObject().activeSelf());
}

TEST_F(GroundClusterTest, DebugToggleSwitchesBothBoxesOfALiveBlock) {
    GroundCluster& cluster = MakeCluster(Row(3));
    // The cluster subscribes to the toggle in Start, so a frame has to pass before the event is
    // sent.
    Tick(1);
    game::EventManager::GroundColliderActive.Invoke(false);
    EXPECT_FALSE(cluster.Collider->enabled());
    EXPECT_FALSE(cluster.SolidCollider->enabled());
    game::EventManager::GroundColliderActive.Invoke(true);
    EXPECT_TRUE(cluster.Collider->enabled());
    EXPECT_TRUE(cluster.SolidCollider->enabled());
}

TEST_F(GroundClusterTest, BoxesFollowTheRemainingShards) {
    // Local z is the block's long axis.
    GroundCluster& cluster = MakeCluster({{0, 0, 0}, {0, 1, 1}, {0, 0, 2}, {0, 2, 3}});
    EXPECT_FLOAT_EQ(cluster.colliderHeight, 2.0f);
    // The box spans the shard centres, 2 in y and 3 in z. In x, where all shards line up, it has a
    // width of 1 and not zero.
    EXPECT_EQ(cluster.Collider->size(), glm::vec3(1.0f, 2.0f, 3.0f));
    std::vector<ShardOfGround*> gone{cluster.shards[0].Get()};
    // Without the shard at z = 0 the rest reach from 1 to 3, so the length falls to 2 and the
    // centre moves to 2. The height stays, as shards at y = 0 and y = 2 remain.
    cluster.RecalculateShards(gone);
    EXPECT_EQ(cluster.Collider->size(), glm::vec3(1.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(cluster.Collider->center().z, 2.0f);
    EXPECT_EQ(cluster.SolidCollider->size(), cluster.Collider->size());
    // The two boxes share a size but not a role: one is a trigger that notices the pick, the other
    // is solid.
    EXPECT_FALSE(cluster.SolidCollider->isTrigger());
    EXPECT_TRUE(cluster.Collider->isTrigger());
    EXPECT_EQ(cluster.gameObject().layer(), game::MiningLayers::Ground);
}

TEST_F(GroundClusterTest, GemShardFliesToTheMinerAndPaysExactlyOneGemOfItsKind) {
    MinerAt({3.0f, 0.0f, 0.0f});
    GroundCluster& cluster = MakeCluster(Row(2), 1.0);
    ShardOfGround& shard = *cluster.shards[0];
    // The gem kind has to be set before the break, since that is when the shard chooses between
    // flying to the miner and falling as debris.
    shard.IndexGem = 2;
    ASSERT_TRUE(shard.TakeDamage(1.0));
    EXPECT_TRUE(shard.IsFlying());
    EXPECT_FALSE(shard.IsFalling());
    // A flying shard gets neither a body nor a mesh collider, so physics can't disturb its path.
    EXPECT_FALSE(shard.Rigidbody);
    EXPECT_EQ(shard.gameObject().GetComponent<engine::MeshCollider>(), nullptr);
    Tick(10);
    EXPECT_GT(shard.transform().position().x, 0.3f) << "moving toward the miner";
    EXPECT_TRUE(shard.gameObject().activeSelf());
    // The gem is paid on arrival, when the shard also switches itself off.
    TickSeconds(0.3f);
    EXPECT_FALSE(shard.gameObject().activeSelf());
    const auto& gems = game::InventoryController::Gems.Value();
    // All kinds are checked, so a gem paid to the wrong slot or paid twice would show up.
    for (size_t i = 0; i < gems.size(); ++i) EXPECT_EQ(gems[i], i == 2 ? 1 : 0) << "kind " << i;
}

TEST_F(GroundClusterTest, PlainShardFallsAsRealDebrisAndShrinksAway) {
    GroundCluster& cluster = MakeCluster(Row(2), 1.0);
    ShardOfGround& shard = *cluster.shards[0];
    const float startY = shard.transform().position().y;
    ASSERT_TRUE(shard.TakeDamage(1.0));
    EXPECT_TRUE(shard.IsFalling());
    ASSERT_TRUE(shard.Rigidbody);
    EXPECT_FALSE(shard.Rigidbody->isKinematic());
    auto* mesh = shard.gameObject().GetComponent<engine::MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    // A moving body needs a convex mesh, because physics engines don't simulate concave meshes on
    // dynamic bodies.
    EXPECT_TRUE(mesh->convex());
    TickSeconds(0.5f);
    EXPECT_LT(shard.transform().position().y, startY - 0.5f) << "gravity pulls it down";
    // By 4.5 seconds after the break the debris must have finished shrinking and be switched off.
    TickSeconds(4.0f);
    EXPECT_FALSE(shard.gameObject().activeSelf());
    // Plain ground pays nothing, so the first gem count must still be zero.
    EXPECT_EQ(game::InventoryController::Gems.Value()[0], 0);
}

}  // namespace
}  // namespace mining_test
