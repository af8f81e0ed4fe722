#include "game/mining/RandomizeGemsSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/GameSettings.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/GroundCluster.h"
#include "game/mining/MinerGround.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace game {

namespace {

int IndexLevel() { return SaveDataManager::GetSaveGameData().indexLevel; }

int FloorsFinishedBefore() {
    const SaveData& save = SaveDataManager::GetSaveGameData();
    return save.currency ? save.currency->countFloors : 0;
}

void EraseId(std::map<uint64_t, int>& gems, const ShardOfGround* s) {
    if (s) gems.erase(s->InstanceId());
}

}  // namespace

// ---- chunks ----------------------------------------------------------------------------------

void RandomizeGemsSpawn::ShardChunk::ComputeCenter() {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const auto& r : Shards)
        if (const ShardOfGround* s = r.Get()) {
            sum += s->transform().position();
            ++n;
        }
    // With no shard left the previous centre is kept, which also avoids dividing by zero.
    if (n > 0) CenterChank = sum / static_cast<float>(n);
}

void RandomizeGemsSpawn::ShardChunk::EnableChank(bool value) {
    // Cull calls this on every update, so the lists are walked only when the state really changes.
    if (value == lastEnabled) return;
    lastEnabled = value;
    std::erase_if(Shards, [&](const engine::Ref<ShardOfGround>& r) {
        ShardOfGround* s = r.Get();
        if (!s) return true;
        if (value) {
            // A dug-out shard must never come back, even while it is still falling.
            if (s->isInactive) {
                EraseId(gems, s);
                return true;
            }
            s->SetActive(true);
            return false;
        }
        // While switching off, an active shard is merely hidden and stays listed for the next
        // switch on. One that is already inactive is treated as dug out, and its gem entry goes
        // with it.
        if (s->activeSelf()) {
            s->SetActive(false);
            return false;
        }
        EraseId(gems, s);
        return true;
    });
    // Interior shards are not toggled in either direction; this pass only drops those that are
    // gone or inactive.
    std::erase_if(DisableShards, [&](const engine::Ref<ShardOfGround>& r) {
        ShardOfGround* s = r.Get();
        if (s && s->activeSelf()) return false;
        EraseId(gems, s);
        return true;
    });
}

// ---- layout ----------------------------------------------------------------------------------

GroundCluster* RandomizeGemsSpawn::Cluster() const { return gameObject().GetComponent<GroundCluster>(); }

void RandomizeGemsSpawn::Initialize(LevelController&) {
    allShards.clear();
    for (ShardOfGround* s : gameObject().GetComponentsInChildren<ShardOfGround>(false)) allShards.emplace_back(s);
    if (allShards.empty())
        engine::Log::Warning("RandomizeGemsSpawn {}: a block without shards cannot be initialized",
                             gameObject().name());
    BuildChunks();
    CalculateCenterPosition();
}

void RandomizeGemsSpawn::HideInterior(ShardChunk& chunk, float left, float right) {
    auto& list = chunk.Shards;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->transform().position().z < b->transform().position().z;
    });
    if (list.empty()) return;
    const float zmin = list.front()->transform().position().z;
    const float zmax = list.back()->transform().position().z;
    const float d = std::fabs(zmin - zmax) * 0.6f;
    std::vector<engine::Ref<ShardOfGround>> visible;
    visible.reserve(list.size());
    for (auto& r : list) {
        const glm::vec3 p = r->transform().position();
        if (std::fabs(p.x - left) > d && std::fabs(p.x - right) > d && p.z > zmin + d) {
            if (ShardRenderer* mesh = r->Mesh.Get()) mesh->visible = false;
            chunk.DisableShards.push_back(r);
        } else {
            visible.push_back(r);
        }
    }
    list = std::move(visible);
}

void RandomizeGemsSpawn::BuildChunks() {
    shards.clear();
    std::vector<engine::Ref<ShardOfGround>> ordered;
    for (ShardOfGround* s : gameObject().GetComponentsInChildren<ShardOfGround>(false)) ordered.emplace_back(s);
    if (ordered.empty()) return;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a->transform().position().x < b->transform().position().x;
    });
    const float L = ordered.front()->transform().position().x;
    const float R = ordered.back()->transform().position().x;
    const float W = std::fabs(L - R);
    // Rounds down to whole chunks and then stretches them to fill the width: a block 3.5 chunk
    // widths wide gets three chunks, each a little wider than kChunkWidth.
    const int c = static_cast<int>(W / kChunkWidth);
    // A block narrower than one chunk width gets no chunks, so culling never touches it and
    // GetCountEnableShard lists all its indexes.
    if (c < 1) return;
    size_t next = 0;
    for (int j = 0; j < c; ++j) {
        ShardChunk chunk;
        const float edge = std::min(L, R) + (W / static_cast<float>(c)) * static_cast<float>(j + 1);
        const bool last = j == c - 1;  // the last edge is R itself; rounding must not drop the end shard
        // The shards are sorted by x and `next` only moves forward, so each lands in exactly one
        // chunk; one lying on an edge goes to the lower chunk.
        while (next < ordered.size() && (last || ordered[next]->transform().position().x <= edge))
            chunk.Shards.push_back(ordered[next++]);
        HideInterior(chunk, L, R);
        chunk.ComputeCenter();
        shards.push_back(std::move(chunk));
    }
}

void RandomizeGemsSpawn::CalculateCenterPosition() {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const auto& r : allShards)
        if (const ShardOfGround* s = r.Get()) {
            sum += s->transform().position();
            ++n;
        }
    // A block without live shards falls back to its own position, so the height test in Cull still
    // has a value.
    centerPosition = n > 0 ? sum / static_cast<float>(n) : transform().position();
    for (auto& chunk : shards) chunk.ComputeCenter();
}

// ---- gems, material, health --------------------------------------------------------------------

void RandomizeGemsSpawn::Randomize() {
    if (isRandomize) return;
    isRandomize = true;
    std::vector<ShardOfGround*> plain;  // every shard, until the gems take theirs
    plain.reserve(allShards.size());
    for (auto& r : allShards)
        if (ShardOfGround* s = r.Get()) plain.push_back(s);
    childrenCount = static_cast<int>(plain.size());
    ScatterGems(plain);
    NoteGemMarkers();
    PaintGround(plain);
    if (GroundCluster* cluster = Cluster())
        cluster->SetHealth(
            static_cast<double>(GameSettings::Data().StartHealthGround(floorNumber + FloorsFinishedBefore())));
}

void RandomizeGemsSpawn::ScatterGems(std::vector<ShardOfGround*>& plain) {
    const auto& gemTable = GameSettings::Data().GemsUtil();
    const int N = childrenCount;
    for (const GemGroundUtils& share : gemsOnGround) {
        if (share.Index < 0 || share.Index >= static_cast<int>(gemTable.size())) {
            engine::Log::Error("RandomizeGemsSpawn {}: gem kind {} outside the gem table ({} kinds); share skipped",
                               gameObject().name(), share.Index, gemTable.size());
            continue;
        }
        const int k = static_cast<int>(share.Procent / 100.0f * static_cast<float>(N));
        const auto& look = gemTable[static_cast<size_t>(share.Index)].Material;
        for (int i = 0; i < k; ++i) {
            if (plain.empty()) {
                engine::Log::Error("RandomizeGemsSpawn {}: gem shares exceed the block's {} shards",
                                   gameObject().name(), N);
                break;
            }
            const int pick = engine::Random::Range(0, static_cast<int>(plain.size()));
            ShardOfGround* s = plain[static_cast<size_t>(pick)];
            plain.erase(plain.begin() + pick);
            if (ShardRenderer* mesh = s->Mesh.Get()) mesh->SetMaterial(look.name, look.color);
            s->IndexGem = share.Index;
        }
    }
}

void RandomizeGemsSpawn::NoteGemMarkers() {
    for (auto& chunk : shards) {
        for (auto* list : {&chunk.Shards, &chunk.DisableShards})
            for (auto& r : *list)
                if (ShardOfGround* s = r.Get())
                    if (const Gem* marker = s->gameObject().GetComponent<Gem>())
                        chunk.gems[s->InstanceId()] = marker->index;
    }
}

void RandomizeGemsSpawn::PaintGround(const std::vector<ShardOfGround*>& plain) {
    const GameSettingsData& settings = GameSettings::Data();
    const int materials = settings.CountGroundMaterial();
    if (IndexMaterial < 0) {
        if (materials > 0) {
            IndexMaterial = ((IndexLevel() + floorNumber) % materials + materials) % materials;
        } else {
            engine::Log::Error("RandomizeGemsSpawn {}: no ground materials in the balance; material left unset",
                               gameObject().name());
        }
    }
    if (IndexMaterial >= 0 && materials > 0) {
        const SettingsMaterial& look = settings.GroundShardLevel(IndexMaterial);
        for (ShardOfGround* s : plain)
            if (ShardRenderer* mesh = s->Mesh.Get()) mesh->SetMaterial(look.name, look.color);
    }
}

void RandomizeGemsSpawn::Clear(std::vector<ShardOfGround*>& cleared) {
    if (cleared.empty()) return;
    if (GroundCluster* cluster = Cluster()) cluster->RecalculateShards(cleared);
}

void RandomizeGemsSpawn::LoadDataShard(const std::vector<int32_t>& indexes, int materialIndex) {
    const std::unordered_set<int32_t> keep(indexes.begin(), indexes.end());
    std::vector<ShardOfGround*> gone;
    for (size_t i = 0; i < allShards.size(); ++i) {
        if (keep.count(static_cast<int32_t>(i))) continue;
        ShardOfGround* s = allShards[i].Get();
        if (!s) continue;
        s->SetActive(false);
        s->isInactive = true;
        gone.push_back(s);
    }
    // One line for the whole block, however many indexes a damaged save holds.
    size_t beyond = 0;
    int32_t first = 0;
    for (int32_t index : indexes)
        if (index < 0 || index >= static_cast<int32_t>(allShards.size()))
            if (beyond++ == 0) first = index;
    if (beyond > 0)
        engine::Log::Warning(
            "RandomizeGemsSpawn {}: {} saved shard index(es) beyond the block's {} shards, first {}; ignored",
            gameObject().name(), beyond, allShards.size(), first);
    Clear(gone);
    IndexMaterial = materialIndex;
    Randomize();
}

GroundShardIndexes RandomizeGemsSpawn::GetCountEnableShard() const {
    GroundShardIndexes out;
    out.IndexShard.reserve(allShards.size());
    for (size_t i = 0; i < allShards.size(); ++i) {
        const ShardOfGround* s = allShards[i].Get();
        // Tests isInactive and not the active state, so shards hidden only by culling are still
        // saved as present.
        if (shards.empty() || (s && !s->isInactive)) out.IndexShard.push_back(static_cast<int32_t>(i));
    }
    return out;
}

void RandomizeGemsSpawn::SpawnChestPoint(const glm::vec3& position, float radius) {
    std::vector<ShardOfGround*> cleared;
    for (auto& chunk : shards)
        for (auto* list : {&chunk.Shards, &chunk.DisableShards})
            for (auto& r : *list) {
                ShardOfGround* s = r.Get();
                // Skipping shards already removed means the cluster is not told about the same one
                // twice.
                if (!s || s->isInactive) continue;
                if (glm::distance(s->transform().position(), position) < radius) {
                    s->SetActive(false);
                    s->isInactive = true;
                    cleared.push_back(s);
                }
            }
    // The cluster gets all removed shards in one call, and Clear skips that call when nothing was
    // in reach.
    Clear(cleared);
}

// ---- value -----------------------------------------------------------------------------------

int64_t RandomizeGemsSpawn::GetCostGemsFromGround() {
    const auto& gemTable = GameSettings::Data().GemsUtil();
    // Level indexes start at 0, hence the added one: a gem of cost 5 on level index 2 is worth 15.
    // The 64-bit type keeps the products from overflowing an int.
    const int64_t factor = static_cast<int64_t>(IndexLevel()) + 1;
    int64_t total = 0;
    for (auto& chunk : shards) {
        // Switching the chunk off drops gem entries of inactive shards, so dug gems leave the
        // total. The chunk then stays off until Cull enables it again.
        chunk.EnableChank(false);
        for (const auto& [id, index] : chunk.gems) {
            if (index < 0 || index >= static_cast<int>(gemTable.size())) continue;
            total += static_cast<int64_t>(gemTable[static_cast<size_t>(index)].Cost) * factor;
        }
    }
    return total;
}

// Works from the authored shares and the child count, without looking at which gems remain. A
// share of 10 percent with 200 children, level index 0 and cost 5 gives 100.
double RandomizeGemsSpawn::GetCostAllGemsFromGround() const {
    const auto& gemTable = GameSettings::Data().GemsUtil();
    const float c = static_cast<float>(transform().childCount());
    const float factor = static_cast<float>(IndexLevel() + 1);
    double total = 0.0;
    for (const GemGroundUtils& share : gemsOnGround) {
        if (share.Index < 0 || share.Index >= static_cast<int>(gemTable.size())) continue;
        const float value =
            share.Procent * (c * factor) / 100.0f * static_cast<float>(gemTable[static_cast<size_t>(share.Index)].Cost);
        total += static_cast<double>(value);
    }
    return total;
}

// ---- culling ---------------------------------------------------------------------------------

void RandomizeGemsSpawn::Cull(const glm::vec3& p) {
    const float y = centerPosition.y;
    // Height is tested first for the whole block, so a block far above or below switches off
    // without checking each chunk's x. A centre exactly on either limit still counts as near.
    if (y < p.y - kCullBelow || y > p.y + kCullAbove) {
        for (auto& chunk : shards) chunk.EnableChank(false);
        return;
    }
    for (auto& chunk : shards) {
        const float x = chunk.CenterChank.x;
        chunk.EnableChank(p.x - kCullHalfWidth < x && x < p.x + kCullHalfWidth);
    }
}

void RandomizeGemsSpawn::Update() {
    // Without a miner position nothing is culled and the chunks keep their last state.
    if (const auto p = MinerGround::MinerPosition()) Cull(*p);
}

}  // namespace game
