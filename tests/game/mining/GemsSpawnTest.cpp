// Ground materials and gems: chunks, interior hiding, culling, scattering, restore, save form,
// clearing room for a chest and the value of what is left.
#include "MiningFixture.h"

#include "game/mining/Gem.h"

namespace mining_test {
namespace {

using game::RandomizeGemsSpawn;

class GemsSpawnTest : public MiningFixture {
protected:
    // Puts the same block on each of the requested floors and returns the one on the deepest, so
    // floors = 3 yields a block whose floor index is 2.
    RandomizeGemsSpawn& OneBlock(Json block, int floors = 1) {
        Json list = Json::array();
        for (int f = 0; f < floors; ++f) list.push_back(Floor(f, {block}, {Pump(9, 0, 0)}));
        game::LevelController& level = Build(Recipe(list));
        return *level.PartOfFloor.back().Ground[0];
    }
    static int Gems(const RandomizeGemsSpawn& block, int kind) {
        int n = 0;
        for (auto& s : block.allShards) n += s->IndexGem == kind;
        return n;
    }
};

TEST_F(GemsSpawnTest, ChunkCountFollowsTheBlockWidth) {
    struct Case {
        float width, shard;
        size_t chunks;
    };
    // The 1.4 wide block is too narrow for any chunk, yet it still has shards: 1.4 / 0.35 is four
    // across.
    for (const Case& c : {Case{4.0f, 0.5f, 2}, Case{1.4f, 0.35f, 0}, Case{10.0f, 0.5f, 6}}) {
        RandomizeGemsSpawn& block = OneBlock(Block(0, c.width, {}, c.shard));
        EXPECT_EQ(block.shards.size(), c.chunks) << c.width;
        size_t inChunks = 0;
        for (auto& chunk : block.shards) inChunks += chunk.Shards.size() + chunk.DisableShards.size();
        // Without chunks the sum is zero, so the comparison would fail for the narrow block, whose
        // shards are in allShards alone.
        if (c.chunks > 0) {
            EXPECT_EQ(inChunks, block.allShards.size()) << "every shard sits in a chunk";
        }
        // Each row builds a whole level, so the previous one is removed before the next is built.
        engine::Runtime::DestroyImmediate(*engine::GameObject::Find("Level_Test"));
    }
}

TEST_F(GemsSpawnTest, BlockWithoutChunksIsSavedAsFullyPresent) {
    RandomizeGemsSpawn& block = OneBlock(Block(0, 1.4f, {}, 0.35f));
    ASSERT_TRUE(block.shards.empty());
    block.Randomize();
    block.allShards[0]->TakeDamage(1e9);
    // The presence of shards is read from the chunks. With none, the block reports all its shards,
    // including the one just broken.
    EXPECT_EQ(block.GetCountEnableShard().IndexShard.size(), block.allShards.size());
}

TEST_F(GemsSpawnTest, InteriorShardsAreHiddenAwayFromTheEnds) {
    RandomizeGemsSpawn& block = OneBlock(Block(0, 10));
    size_t hidden = 0;
    for (auto& chunk : block.shards)
        for (auto& s : chunk.DisableShards) {
            ++hidden;
            // Hiding switches off just the mesh; the shard remains part of the block and can still
            // be dug or cleared.
            EXPECT_FALSE(s->Mesh->visible);
            EXPECT_GT(s->transform().position().z, 4.0f) << "only the back row";
        }
    EXPECT_GT(hidden, 0u);
    EXPECT_LT(hidden, block.allShards.size() / 2);
}

TEST_F(GemsSpawnTest, GemShareOfTenPercentOnThirtySevenShardsPlacesThree) {
    Json block = Block(0, 18.5f, {{1, 10.0f}});
    // 18.5 / 0.5 is 37 shards in a single row. Ten percent of that is 3.7, which is cut to 3 and
    // not rounded to 4.
    block["size"] = {18.5f, 0.5f, 0.5f};
    RandomizeGemsSpawn& b = OneBlock(block);
    ASSERT_EQ(b.allShards.size(), 37u);
    b.Randomize();
    EXPECT_EQ(Gems(b, 1), 3);
    EXPECT_EQ(b.childrenCount, 37);
    // A second call must change nothing, or more gems would be scattered over those already
    // placed.
    b.Randomize();  // once per scene
    EXPECT_EQ(Gems(b, 1), 3);
}

TEST_F(GemsSpawnTest, DerivedMaterialAndFloorHealth) {
    game::SaveDataManager::GetSaveGameData().indexLevel = 5;
    game::SaveDataManager::GetSaveGameData().Currency().countFloors = 3;
    RandomizeGemsSpawn& block = OneBlock(Block(0, 4), 3);  // floor 2
    block.Randomize();
    EXPECT_EQ(block.IndexMaterial, 3);  // (5 + 2) mod 4
    const auto& look = game::GameSettings::Data().GroundShardLevel(3);
    EXPECT_EQ(block.allShards[0]->Mesh->materialName, look.name);
    // The health level is the block's floor index 2 plus the saved floor count 3.
    EXPECT_EQ(block.allShards[0]->Health, game::GameSettings::Data().StartHealthGround(2 + 3));
}

TEST_F(GemsSpawnTest, RestoreWithEveryPositionLooksFresh) {
    RandomizeGemsSpawn& block = OneBlock(Block(0, 10, {{0, 5.0f}}));
    std::vector<int32_t> all;
    for (size_t i = 0; i < block.allShards.size(); ++i) all.push_back(static_cast<int32_t>(i));
    // Restoring takes the place of Randomize: it sets the material it was given, scatters the gems
    // and marks the block as randomized. Five percent of the 200 shards makes 10 gems.
    block.LoadDataShard(all, 1);
    EXPECT_TRUE(block.IsRandomized());
    EXPECT_EQ(block.IndexMaterial, 1);
    EXPECT_EQ(Gems(block, 0), 10);
    for (auto& s : block.allShards) EXPECT_FALSE(s->isInactive);
    EXPECT_EQ(block.GetCountEnableShard().IndexShard, all);
}

TEST_F(GemsSpawnTest, RestoreRemovesDugShardsAndIgnoresBadIndexes) {
    RandomizeGemsSpawn& block = OneBlock(Block(0, 4));
    engine::LogCapture log;
    // A damaged save may hold any number of bad indexes: they cost one line, with their count.
    std::vector<int32_t> indexes{0, 1, 2, 500};
    // The 100000 negative entries and the 500, which is past the block's 80 shards, make the
    // 100001 bad indexes in the log line.
    indexes.insert(indexes.end(), 100000, -7);
    block.LoadDataShard(indexes, 0);
    EXPECT_EQ(log.Count("beyond the block"), 1u);
    EXPECT_TRUE(log.Contains("100001 saved shard index(es) beyond the block"));
    EXPECT_EQ(block.GetCountEnableShard().IndexShard, (std::vector<int32_t>{0, 1, 2}));
    // The cluster must agree with the save form, or strikes would still reach shards that were dug
    // in an earlier session.
    EXPECT_EQ(block.gameObject().GetComponent<game::GroundCluster>()->shards.size(), 3u);
}

TEST_F(GemsSpawnTest, ChunkCullingBounds) {
    RandomizeGemsSpawn& block = OneBlock(Block(0, 4));
    auto& chunk = block.shards[0];
    // The centre is moved to a round 10 and the other chunks are dropped, so the distances below
    // can be read straight from the miner's x.
    chunk.CenterChank.x = 10.0f;
    block.shards.resize(1);
    const float y = block.CenterPosition().y;
    struct Case {
        glm::vec3 miner;
        bool shown;
    };
    // Sideways a chunk shows at less than 8 from its centre, so 2.0 and 18.0 are already off.
    // Vertically the range is uneven: the limit lies between 11.9 and 12.1 above the centre, and
    // between 12.9 and 13.1 below it.
    const Case cases[] = {{{2.5f, y, 4}, true},          {{2.0f, y, 4}, false},         {{17.9f, y, 4}, true},
                          {{18.0f, y, 4}, false},        {{10.0f, y + 11.9f, 4}, true}, {{10.0f, y + 12.1f, 4}, false},
                          {{10.0f, y - 12.9f, 4}, true}, {{10.0f, y - 13.1f, 4}, false}};
    for (const Case& c : cases) {
        block.Cull(c.miner);
        EXPECT_EQ(chunk.lastEnabled, c.shown) << c.miner.x << ", " << c.miner.y - y;
        for (auto& s : chunk.Shards) EXPECT_EQ(s->activeSelf(), c.shown);
        for (auto& s : chunk.DisableShards) EXPECT_TRUE(s->activeSelf()) << "hidden shards stay active";
    }
}

TEST_F(GemsSpawnTest, DugShardsLeaveTheChunkAndNeverComeBack) {
    RandomizeGemsSpawn& block = OneBlock(Block(0, 4));
    auto& chunk = block.shards[0];
    auto shard = chunk.Shards[0];
    shard->TakeDamage(1e9);
    block.Cull(glm::vec3(100.0f, 0.0f, 0.0f));  // off while it is still falling
    block.Cull(block.CenterPosition());         // back on
    EXPECT_FALSE(shard->activeSelf() && shard->transform().localScale().x > 0.4f && !shard->isInactive);
    // Culling also tidies the chunk: the broken shard is taken off its list, so switching the
    // chunk back on can't revive it.
    for (auto& s : chunk.Shards) EXPECT_FALSE(s->isInactive);
}

TEST_F(GemsSpawnTest, ChestClearsHiddenInteriorShardsToo) {
    RandomizeGemsSpawn& block = OneBlock(Block(0, 10));
    engine::Ref<game::ShardOfGround> hidden;
    for (auto& chunk : block.shards)
        if (!chunk.DisableShards.empty()) hidden = chunk.DisableShards[0];
    ASSERT_TRUE(hidden);
    const size_t before = block.gameObject().GetComponent<game::GroundCluster>()->shards.size();
    // The radius of 0.3 is smaller than the 0.5 between shards, so exactly one is cleared and the
    // cluster shrinks by one.
    block.SpawnChestPoint(hidden->transform().position(), 0.3f);
    EXPECT_TRUE(hidden->isInactive);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(block.gameObject().GetComponent<game::GroundCluster>()->shards.size(), before - 1);
}

TEST_F(GemsSpawnTest, ValuesUseTheIslandFactorInSixtyFourBits) {
    game::SaveDataManager::GetSaveGameData().indexLevel = 2;
    Json recipeBlock = Block(0, 4, {{3, 10.0f}});  // 80 shards, kind 3 costs 7
    recipeBlock["gemMarkers"] = Json::array({{{"shard", 5}, {"Index", 4}}});
    RandomizeGemsSpawn& block = OneBlock(recipeBlock);
    EXPECT_DOUBLE_EQ(block.GetCostAllGemsFromGround(), static_cast<double>(10.0f * (80.0f * 3.0f) / 100.0f * 7.0f));
    // Markers count toward the remaining value until their shard is dug out.
    auto& marked = block.allShards[5];
    ASSERT_NE(marked->gameObject().GetComponent<game::Gem>(), nullptr);
    EXPECT_EQ(block.GetCostGemsFromGround(), 12 * 3);
    marked->TakeDamage(1e9);
    block.Cull(block.CenterPosition());  // the chunks come back on near the miner and drop the dug shard
    EXPECT_EQ(block.GetCostGemsFromGround(), 0);
    // An island late enough to overflow 32 bits.
    game::SaveDataManager::GetSaveGameData().indexLevel = 400000000;
    auto& other = block.allShards[6];
    other->gameObject().AddComponent<game::Gem>().index = 5;
    block.shards[0].gems[other->InstanceId()] = 5;
    EXPECT_EQ(block.GetCostGemsFromGround(), int64_t{20} * 400000001);
}

}  // namespace
}  // namespace mining_test
