// The pick: the ground probe starting and stopping the attack, the swing's strike events, the
// hit sphere's particles and the pick attachments; and a miner digging through a whole block.
#include "MiningFixture.h"
#include "ScriptedMiner.h"

#include "game/mining/GroundDetector.h"
#include "game/mining/MinerAnimator.h"
#include "game/mining/MinerGround.h"
#include "game/mining/PickVisualController.h"

#include <cstdio>
#include <map>

namespace mining_test {
namespace {

class PickTest : public MiningFixture {
protected:
    // Floor 0 at y = -5: one block from x = -13 to -3, the miner to its left facing it.
    game::LevelController& Mine(float spawnX, float walkTo = -1000.0f) {
        // Must come before Build: the fixture has cleared the registered parts, and the "player"
        // section below is turned into an object by this one.
        RegisterScriptedMiner();
        Json recipe = Recipe({Floor(0, {Block(-8, 10, {{0, 5.0f}, {1, 3.0f}})}, {Pump(-15.5f, 0, 0)})});
        recipe["floors"][0]["tunnel"] = {{"xMin", -18}, {"xMax", 18}, {"zMin", 2}, {"zMax", 6}};
        // The default walkTo lies far to the left of every spawn used here. The walker only moves
        // right, so the miner then stands still.
        recipe["player"] = {{"spawn", {spawnX, -5.0f, 4.0f}}, {"walkTo", walkTo}};
        recipe["pick"] = Json::object();
        game::LevelController& level = Build(recipe);
        block = level.PartOfFloor[0].Ground[0].Get();
        player = engine::GameObject::Find("Player");
        return level;
    }
    // Both pointers are filled by Mine and stay null until a test calls it. They refer to scene
    // objects and own nothing.
    game::RandomizeGemsSpawn* block = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(PickTest, MinerInFrontOfGroundKeepsAttackingAndStepsAwayCleanly) {
    // The block's left face is at x = -13, so the miner's centre stands 0.1 in front of it and the
    // probe finds ground without any walking.
    Mine(-13.1f);
    block->gameObject().GetComponent<game::GroundCluster>()->SetHealth(1e9);  // ground that never gives
    Tick(2);
    auto* animator = player->GetComponent<game::MinerAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(game::MinerGround::Mine());
    EXPECT_TRUE(animator->animator.GetBool("PickAttack"));
    TickSeconds(2.0f);
    EXPECT_TRUE(game::MinerGround::Mine()) << "standing still in front of ground keeps attacking";
    EXPECT_GE(animator->StrikeEvents(), 3);

    // Step away while the hit sphere is out: attack and sphere stop in the same frame.
    game::GroundDetector* detector = game::MinerGround::Detector();
    ASSERT_NE(detector, nullptr);
    // Called by hand so that the sphere is surely out at this moment, wherever the swing happens
    // to be.
    game::MinerGround::Instance()->PickOn();
    EXPECT_TRUE(detector->gameObject().activeSelf());
    // The body and the transform both get the new place, 3.5 units from the block, so that neither
    // still holds the old one in the next frame.
    player->GetComponent<engine::Rigidbody>()->MovePosition({-16.5f, -5.0f, 4.0f});
    player->transform().SetPosition({-16.5f, -5.0f, 4.0f});
    Tick(1);
    EXPECT_FALSE(game::MinerGround::Mine());
    EXPECT_FALSE(detector->gameObject().activeSelf());
    EXPECT_FALSE(animator->animator.GetBool("PickAttack"));
    // A late strike event cannot switch the sphere back on.
    game::MinerGround::Instance()->PickOn();
    EXPECT_FALSE(detector->gameObject().activeSelf());
}

TEST_F(PickTest, StopMineHaltsTheProbeUntilStartMine) {
    Mine(-13.1f);
    Tick(2);
    ASSERT_TRUE(game::MinerGround::Mine());
    game::MinerGround::StopMine();
    EXPECT_FALSE(game::MinerGround::Mine());
    // Two frames were enough to start the attack above, so five quiet frames show that the probe
    // is really halted and not just late.
    Tick(5);
    EXPECT_FALSE(game::MinerGround::Mine()) << "no probe while on the stairs";
    game::MinerGround::StartMine();
    Tick(1);
    EXPECT_TRUE(game::MinerGround::Mine());
}

TEST_F(PickTest, ParticlesAreThrottledAndAPendingSpotIsNeverOverwritten) {
    // Three units from the block there is no attack to switch the sphere, so the test turns it on
    // itself and controls each request.
    Mine(-16.0f);
    Tick(1);
    game::GroundDetector* detector = game::MinerGround::Detector();
    detector->gameObject().SetActive(true);
    game::GroundDetector::SetPositionParticles({1, 0, 0});
    game::GroundDetector::SetPositionParticles({2, 0, 0});  // dropped: one is pending
    Tick(1);
    EXPECT_EQ(detector->ParticlesShown(), 1);
    game::GroundDetector::SetPositionParticles({3, 0, 0});  // within 0.1 s of the last ones
    // Three frames of 0.02 s make 0.06 s since the first particles, still under the 0.1 s limit,
    // so the spot stays pending. Three more make 0.12 s and it is shown.
    Tick(3, 0.02f);
    EXPECT_EQ(detector->ParticlesShown(), 1);
    EXPECT_TRUE(detector->HasPendingParticles());
    Tick(3, 0.02f);
    EXPECT_EQ(detector->ParticlesShown(), 2);
    EXPECT_FALSE(detector->HasPendingParticles());
}

TEST_F(PickTest, SpeedZeroPutsThePickInTheHandEvenWhileRunning) {
    Mine(-16.0f);
    Tick(1);
    auto* animator = player->GetComponent<game::MinerAnimator>();
    auto* visual = player->GetComponent<game::PickVisualController>();
    engine::GameObject* pick = visual->picks[0].Get();
    animator->front.SetStartRun();
    EXPECT_EQ(pick->transform().parent()->gameObject().name(), "Spine");
    EXPECT_TRUE(animator->animator.GetBool("Run"));
    animator->front.SetSpeedMoveValue(0.0f);
    EXPECT_EQ(pick->transform().parent()->gameObject().name(), "Hand");
    // No second SetStartRun is needed: the run state survives the stop, and a speed above zero
    // alone moves the pick back to the spine.
    animator->front.SetSpeedMoveValue(1.0f);
    EXPECT_EQ(pick->transform().parent()->gameObject().name(), "Spine");
    animator->front.SetStartStairs();
    EXPECT_FALSE(animator->animator.GetBool("Run")) << "the last parameter is cleared";
    EXPECT_TRUE(animator->animator.GetBool("Climb"));
    game::MinerGround::MultiplySpeed(1.6f);
    EXPECT_FLOAT_EQ(animator->animator.GetFloat("SpeedAttack"), 1.6f);
}

TEST_F(PickTest, MinerDigsThroughAWholeBlock) {
    // The target is half a unit past the block's right face at -3, so the miner keeps pressing
    // into the ground and can only arrive by digging through.
    Mine(-14.5f, -2.5f);
    block->Randomize();
    game::GroundCluster* cluster = block->gameObject().GetComponent<game::GroundCluster>();
    int gemShards = 0;
    std::map<uint64_t, float> standingY;
    // Gems are counted after Randomize has placed them. The starting heights are kept per shard
    // because falling is judged against where each one stood.
    for (auto& s : block->allShards) {
        gemShards += s->IndexGem >= 0;
        standingY[s->InstanceId()] = s->transform().position().y;
    }
    ASSERT_GT(gemShards, 0);

    int fellLower = 0;
    double endedAt = -1.0;
    double deactivatedAt = -1.0;
    const float dt = 1.0f / 60.0f;
    // The limit is 14400 frames, or 240 s of game time, so a miner that gets stuck fails the test
    // instead of hanging it. The loop normally ends when the block is deactivated.
    for (int frame = 0; frame < 60 * 240 && deactivatedAt < 0.0; ++frame) {
        Tick(1, dt);
        const double now = engine::Time::unscaledTime();
        if (endedAt < 0.0 && cluster->IsEnded()) endedAt = now;
        if (endedAt >= 0.0 && !block->gameObject().activeSelf()) deactivatedAt = now;
        // Sampled every half second to keep the scan cheap. A shard seen falling in several
        // samples counts several times, so only a result above zero has meaning. The 0.3 drop
        // rules out mere jitter.
        if (frame % 30 == 0)
            for (auto& s : block->allShards)
                if (s->IsFalling() && s->activeSelf() && s->Rigidbody && !s->Rigidbody->isKinematic() &&
                    s->transform().position().y < standingY[s->InstanceId()] - 0.3f)
                    ++fellLower;
    }
    std::printf("dig: ended at %.2f s, deactivated at %.2f s, strikes %d\n", endedAt, deactivatedAt,
                player->GetComponent<game::MinerAnimator>()->StrikeEvents());
    ASSERT_GE(endedAt, 0.0) << "the block was dug out";
    ASSERT_GE(deactivatedAt, 0.0);
    // The block stays active for 5 s after it is dug out. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(deactivatedAt - endedAt, 5.0, 0.05);
    EXPECT_GT(fellLower, 0) << "broken ground falls as real debris";

    int gemsBroken = 0, flew = 0;
    for (auto& s : block->allShards) {
        EXPECT_TRUE(s->isInactive);
        if (s->IndexGem >= 0) {
            ++gemsBroken;
            // A gem shard counts only if it flew and is not falling, so one that dropped as debris
            // would leave the sum short of gemShards.
            flew += s->IsFlying() && !s->IsFalling();
        }
    }
    EXPECT_EQ(gemsBroken, gemShards);
    EXPECT_EQ(flew, gemShards) << "no gem shard ever falls as debris";
    // The fixture started the inventory at zeros, so this total comes from the dig alone, one gem
    // for each shard.
    int64_t collected = 0;
    for (int32_t n : game::InventoryController::Gems.Value()) collected += n;
    EXPECT_EQ(collected, gemShards);
    EXPECT_GT(player->transform().position().x, -4.0f) << "the miner walked through the dug tunnel";
}

TEST_F(PickTest, MinerHangingOnTheLowEndOfABlockDigsOnThrough) {
    // The block's left end cut down to its bottom row (a chest's hole and the ground dug above it
    // leave it so), and the miner pressed against its box a little off the floor, as he hangs when
    // something (the opened chest's planks) lifted him while he pushed into it.
    Mine(-13.08f, -2.5f);
    game::GroundCluster* cluster = block->gameObject().GetComponent<game::GroundCluster>();
    std::vector<game::ShardOfGround*> cut;
    for (auto& s : block->allShards) {
        const glm::vec3 p = s->transform().position();
        if (p.x < -11.0f && p.y > -4.5f) {
            s->SetActive(false);
            s->isInactive = true;
            cut.push_back(s.Get());
        }
    }
    cluster->RecalculateShards(cut);
    const size_t standing = cluster->shards.size();
    player->transform().SetPosition({-13.08f, -4.62f, 4.0f});
    TickSeconds(1.0f);
    ASSERT_GT(player->transform().position().y, -4.7f) << "he hangs against the block's end";

    TickSeconds(8.0f);
    EXPECT_LT(cluster->shards.size(), standing - 6) << "the low end and the ground past it were dug";
    EXPECT_NEAR(player->transform().position().y, -5.0f, 0.05f) << "back on the floor";
    EXPECT_GT(player->transform().position().x, -12.0f) << "and on into the block";
}

}  // namespace
}  // namespace mining_test
