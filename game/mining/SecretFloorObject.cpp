#include "game/mining/SecretFloorObject.h"

#include "engine/core/GameObject.h"
#include "game/mining/GroundCluster.h"

#include <algorithm>

namespace game {

void SecretFloorObject::Initialize(LevelController& controller) {
    engine::GameObject& root = gameObject();
    // Emptying each list before refilling it keeps a second call from listing the same part twice.
    grounds.clear();
    for (auto* g : root.GetComponentsInChildren<RandomizeGemsSpawn>(true)) grounds.emplace_back(g);
    teleport = engine::Ref<TriggerSecretMine>(root.GetComponentInChildren<TriggerSecretMine>(true));
    pumps.clear();
    for (auto* p : root.GetComponentsInChildren<OilPumpTrigger>(true)) pumps.emplace_back(p);
    chest.clear();
    for (auto* c : root.GetComponentsInChildren<OpenableLevelEnvironment>(true)) chest.emplace_back(c);
    for (auto& g : grounds) {
        RandomizeGemsSpawn* block = g.Get();
        if (!block) continue;
        // The gem spawner collects what its block's cluster sets up: cluster first.
        if (auto* cluster = block->gameObject().GetComponent<GroundCluster>()) cluster->Initialize(controller);
        block->Initialize(controller);
    }
}

void SecretFloorObject::FirstInitializeGround(int indexMaterial) {
    IndexMaterial = indexMaterial;
    for (auto& g : grounds)
        if (RandomizeGemsSpawn* block = g.Get()) {
            // The material goes in before Randomize, which takes no material argument of its own.
            block->IndexMaterial = indexMaterial;
            block->Randomize();
        }
}

void SecretFloorObject::LoadSecretFloor(const SecretFloorSaveData& data) {
    for (size_t i = 0; i < grounds.size() && i < data.grounds.size(); ++i)
        if (RandomizeGemsSpawn* block = grounds[i].Get())
            block->LoadDataShard(data.grounds[i].IndexShard, data.IndexMaterial);
    for (size_t i = 0; i < pumps.size() && i < data.Oils.size(); ++i)
        if (OilPumpTrigger* pump = pumps[i].Get()) pump->SetValueFromSaveData(data.Oils[i].OilValue, data.Oils[i].Open);
    for (size_t i = 0; i < chest.size() && i < data.chest.size(); ++i)
        if (OpenableLevelEnvironment* c = chest[i].Get()) {
            c->isUsedChest = data.chest[i];
            if (data.chest[i]) c->gameObject().SetActive(false);
        }
    IndexMaterial = data.IndexMaterial;
}

SecretFloorSaveData SecretFloorObject::GetData() const {
    SecretFloorSaveData data;
    // A lost part still gets a default record. Skipping it would shift later entries, and
    // LoadSecretFloor would give them to the wrong parts.
    for (const auto& g : grounds) data.grounds.push_back(g ? g->GetCountEnableShard() : GroundShardIndexes{});
    for (const auto& p : pumps) {
        Oil oil;
        if (const OilPumpTrigger* pump = p.Get()) {
            oil.Open = pump->IsBought();
            oil.OilValue = static_cast<float>(pump->GetNewValue());
        }
        data.Oils.push_back(oil);
    }
    for (const auto& c : chest) data.chest.push_back(c ? c->isUsedChest : false);
    data.IndexMaterial = IndexMaterial;
    data.indexPrefab = IndexPrefab;
    return data;
}

}  // namespace game
