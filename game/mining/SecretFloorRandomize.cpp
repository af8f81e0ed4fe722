#include "game/mining/SecretFloorRandomize.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/flow/GameSettings.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/LevelController.h"
#include "game/mining/MainTriggerSecretMine.h"

#include <algorithm>
#include <limits>

namespace game {

// The level's blocks need their centres calculated before this runs, since a centre stays at the
// origin until then and the nearest-block search would compare against that.
void SecretFloorRandomize::Initialize(LevelController& level) {
    secrets.clear();
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& background = child->gameObject();
        if (!background.GetComponent<engine::MeshRenderer>()) continue;
        SecretFloorDTO dto;
        dto.background = engine::Ref<engine::GameObject>(&background);
        for (auto* entrance : background.GetComponentsInChildren<MainTriggerSecretMine>(true)) {
            // An entrance belongs to the floor of the nearest block. The strict comparison lets
            // the first block win a tie, and a level without blocks leaves the number at 0.
            int floorNumber = 0;
            float best = std::numeric_limits<float>::infinity();
            for (auto& floor : level.PartOfFloor)
                for (auto& b : floor.Ground)
                    if (const RandomizeGemsSpawn* block = b.Get()) {
                        const float d = glm::distance(entrance->transform().position(), block->CenterPosition());
                        if (d < best) {
                            best = d;
                            floorNumber = block->floorNumber;
                        }
                    }
            entrance->FloorNumber = floorNumber;
            dto.teleport.emplace_back(entrance);
        }
        secrets.push_back(std::move(dto));
    }
}

void SecretFloorRandomize::Awake() { TriggerSecretMine::ResetTransport(); }

void SecretFloorRandomize::Start() { DefaultPlacement(); }

// Returns null when the index names no listed background, which FreeEntrances turns into an empty
// list, so no floor is placed.
const SecretFloorDTO* SecretFloorRandomize::CurrentBackground() const {
    if (currentIndexBackground < 0 || currentIndexBackground >= static_cast<int>(secrets.size())) return nullptr;
    return &secrets[static_cast<size_t>(currentIndexBackground)];
}

// Shows one background and hides the others. A bad index changes nothing, neither the visible
// background nor the current one, so callers can test the result and back out.
bool SecretFloorRandomize::ShowBackground(int index) {
    if (index < 0 || index >= static_cast<int>(secrets.size())) return false;
    for (size_t i = 0; i < secrets.size(); ++i)
        if (engine::GameObject* bg = secrets[i].background.Get()) bg->SetActive(static_cast<int>(i) == index);
    currentIndexBackground = index;
    return true;
}

// Returns a copy, so callers can strike off used entrances without altering the background's own
// list.
std::vector<engine::Ref<MainTriggerSecretMine>> SecretFloorRandomize::FreeEntrances() const {
    const SecretFloorDTO* current = CurrentBackground();
    return current ? current->teleport : std::vector<engine::Ref<MainTriggerSecretMine>>{};
}

SecretFloorObject* SecretFloorRandomize::SpawnSecretFloor(int indexPoint, int indexPrefab,
                                                          std::vector<engine::Ref<MainTriggerSecretMine>>& free) {
    const auto placed = FindsTemplates::ForSpot("SecretFloorRandomize", "secret floor", points, indexPoint,
                                                GameSettings::Data().GetSecretPrefabs(), indexPrefab);
    if (!placed) return nullptr;
    if (free.empty()) {
        engine::Log::Warning("SecretFloorRandomize: no free entrance left for a secret floor on spot {}; skipped",
                             indexPoint);
        return nullptr;
    }
    engine::GameObject* spot = placed->spot;
    engine::GameObject& go =
        engine::Instantiate(placed->build, spot->transform().position(), glm::quat(1, 0, 0, 0), &spot->transform());
    auto* floor = go.GetComponent<SecretFloorObject>();
    if (!floor) {
        engine::Log::Error("SecretFloorRandomize: template {} has no SecretFloorObject", placed->name);
        engine::Runtime::Destroy(go);
        return nullptr;
    }
    if (LevelController* level = LevelController::Instance()) floor->Initialize(*level);
    floor->IndexPrefab = indexPrefab;
    MainTriggerSecretMine* entrance = free.front().Get();
    free.erase(free.begin());
    if (TriggerSecretMine* exit = floor->teleport.Get()) {
        exit->exitPoint = engine::Ref<TriggerSecretMine>(entrance);
        if (entrance) entrance->exitPoint = engine::Ref<TriggerSecretMine>(exit);
    }
    const int floorNumber = entrance ? entrance->FloorNumber : 0;
    for (auto& g : floor->grounds)
        if (RandomizeGemsSpawn* block = g.Get()) block->floorNumber = floorNumber;
    for (auto& p : floor->pumps)
        if (OilPumpTrigger* pump = p.Get()) pump->floorNumber = floorNumber + 1;
    floors.emplace_back(floor);
    go.SetActive(true);
    return floor;
}

// Gives a fresh floor the material of the level floor its entrance opens from, then scatters its
// gems. It relies on the floor number SpawnSecretFloor wrote to the blocks. Loaded floors must not
// pass through here, as their shards and material come from the save.
void SecretFloorRandomize::GiveGround(SecretFloorObject& floor) {
    LevelController* level = LevelController::Instance();
    if (!level || floor.grounds.empty() || !floor.grounds.front()) return;
    const int floorNumber = floor.grounds.front()->floorNumber;
    for (auto& part : level->PartOfFloor) {
        // The first block speaks for its whole part: only its number is compared and only its
        // material is taken.
        if (part.Ground.empty() || !part.Ground.front()) continue;
        if (part.Ground.front()->floorNumber != floorNumber) continue;
        floor.FirstInitializeGround(part.Ground.front()->IndexMaterial);
        return;
    }
    // The entrance's floor has no ground block of that number: the ground stays unscattered.
    engine::Log::Warning("SecretFloorRandomize: no level floor {} to take the ground from", floorNumber);
}

void SecretFloorRandomize::RandomizeFloor() {
    for (auto& s : secrets)
        if (engine::GameObject* bg = s.background.Get()) bg->SetActive(false);
    if (secrets.empty()) {
        engine::Log::Warning("SecretFloorRandomize: the level has no secret backgrounds; no secret floors");
        return;
    }
    const int T = static_cast<int>(GameSettings::Data().GetSecretPrefabs().size());
    if (T == 0) {
        engine::Log::Warning(
            "SecretFloorRandomize: no secret-floor templates in the balance settings; no secret floors");
        return;
    }
    const int ms = engine::WallClock::LocalNow().millisecond;
    ShowBackground(engine::Random::Range(0, static_cast<int>(secrets.size())));
    auto free = FreeEntrances();
    std::vector<int> spots;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) spots.push_back(i);
    for (int n = 1; n - 1 < static_cast<int>(points.size()) && !free.empty() && !spots.empty(); ++n) {
        const int q = ms / n;
        const int at = q % static_cast<int>(spots.size());
        if (SecretFloorObject* floor = SpawnSecretFloor(spots[static_cast<size_t>(at)], q % T, free))
            GiveGround(*floor);
        spots.erase(spots.begin() + at);
    }
}

void SecretFloorRandomize::DefaultPlacement() {
    if (!floors.empty() || secrets.empty()) return;
    for (size_t i = 0; i < secrets.size(); ++i)
        if (engine::GameObject* bg = secrets[i].background.Get(); bg && bg->activeSelf()) {
            currentIndexBackground = static_cast<int>(i);
            break;
        }
    auto free = FreeEntrances();
    const auto& templates = GameSettings::Data().GetSecretPrefabs();
    for (size_t i = 0; i < defaultSecretObjects.size() && !free.empty(); ++i) {
        if (i >= points.size()) {
            engine::Log::Warning("SecretFloorRandomize: {} default secret floors for {} spots; the rest are skipped",
                                 defaultSecretObjects.size(), points.size());
            break;
        }
        auto it = std::find(templates.begin(), templates.end(), defaultSecretObjects[i]);
        if (it == templates.end()) {
            engine::Log::Warning(
                "SecretFloorRandomize: default secret floor {} is not a secret-floor template; skipped",
                defaultSecretObjects[i]);
            continue;
        }
        if (SecretFloorObject* floor =
                SpawnSecretFloor(static_cast<int>(i), static_cast<int>(it - templates.begin()), free))
            GiveGround(*floor);
    }
}

void SecretFloorRandomize::LoadSecretFloors(const std::vector<SecretFloorSaveData>& data, int indexBackground) {
    if (data.empty()) return;
    if (!ShowBackground(indexBackground)) {
        engine::Log::Warning(
            "SecretFloorRandomize: saved background {} outside the {} backgrounds; the secret floors "
            "start fresh",
            indexBackground, secrets.size());
        return;
    }
    auto free = FreeEntrances();
    for (const SecretFloorSaveData& saved : data) {
        if (free.empty()) {
            engine::Log::Warning(
                "SecretFloorRandomize: more saved secret floors ({}) than entrances; the rest are skipped",
                data.size());
            break;
        }
        if (SecretFloorObject* floor = SpawnSecretFloor(saved.indexPoint, saved.indexPrefab, free))
            floor->LoadSecretFloor(saved);
    }
}

// Compares transform addresses, not positions, so two spots at the same place stay distinct. A
// floor under no known spot gives -1, which SpawnSecretFloor refuses on loading.
int SecretFloorRandomize::IndexOfPoint(const SecretFloorObject& floor) const {
    const engine::Transform* parent = floor.transform().parent();
    for (size_t i = 0; i < points.size(); ++i)
        if (parent && points[i] && &points[i]->transform() == parent) return static_cast<int>(i);
    return -1;
}

// Floors whose object is gone are left out. The spot is filled in here because a floor's own
// GetData does not know it.
std::vector<SecretFloorSaveData> SecretFloorRandomize::GetDataFromSecretFloors() const {
    std::vector<SecretFloorSaveData> out;
    for (const auto& f : floors) {
        const SecretFloorObject* floor = f.Get();
        if (!floor) continue;
        SecretFloorSaveData data = floor->GetData();
        data.indexPoint = IndexOfPoint(*floor);
        out.push_back(std::move(data));
    }
    return out;
}

}  // namespace game
