#include "game/mining/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelComplite.h"
#include "game/mining/BirdPoint.h"
#include "game/mining/GroundCluster.h"
#include "game/movement/LiftController.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace game {

namespace {

double OilUnitPrice(int indexOil) {
    const auto& prices = GameSettings::Data().OilShop().CostOneUnit.OilPumpCosts;
    if (indexOil < 0 || indexOil >= static_cast<int>(prices.size())) {
        engine::Log::Error("LevelController: oil kind {} outside the oil price table ({} kinds); valued at 0", indexOil,
                           prices.size());
        return 0.0;
    }
    return static_cast<double>(prices[static_cast<size_t>(indexOil)]);
}

// The level's floors: its blocks grouped by floor number in the order they first come, each with
// the pumps under its blocks' parents, numbered floor + 1.
std::vector<PartOfFloor> FloorsOf(engine::GameObject& level) {
    std::vector<std::pair<int, std::vector<RandomizeGemsSpawn*>>> groups;
    for (auto* block : level.GetComponentsInChildren<RandomizeGemsSpawn>(false)) {
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == block->floorNumber; });
        if (it == groups.end()) {
            groups.push_back({block->floorNumber, {}});
            it = groups.end() - 1;
        }
        it->second.push_back(block);
    }
    std::vector<game::PartOfFloor> floors;
    for (auto& [k, blocks] : groups) {
        game::PartOfFloor floor;
        std::vector<OilPumpTrigger*> pumps;
        for (RandomizeGemsSpawn* block : blocks) {
            floor.Ground.emplace_back(block);
            engine::Transform* parent = block->transform().parent();
            if (!parent) continue;
            for (auto* pump : parent->gameObject().GetComponentsInChildren<OilPumpTrigger>(false)) {
                if (std::find(pumps.begin(), pumps.end(), pump) != pumps.end()) continue;
                pump->floorNumber = k + 1;
                pumps.push_back(pump);
            }
        }
        for (auto* p : pumps) floor.Pumps.emplace_back(p);
        floors.push_back(std::move(floor));
    }
    return floors;
}

}  // namespace

// ---- layout ----------------------------------------------------------------------------------

void LevelController::InitializeLevel() {
    engine::GameObject& level = gameObject();

    LevelEnvironments.clear();
    for (auto* e : level.GetComponentsInChildren<OpenableLevelEnvironment>(false)) LevelEnvironments.emplace_back(e);
    IdleIncomeBase = engine::Ref<IdleIncomeTrigger>(level.GetComponentInChildren<IdleIncomeTrigger>(false));
    ChestSpawner = engine::Ref<game::ChestSpawner>(level.GetComponentInChildren<game::ChestSpawner>(false));
    SecretFloorRandomize =
        engine::Ref<game::SecretFloorRandomize>(level.GetComponentInChildren<game::SecretFloorRandomize>(false));
    lifts.clear();
    for (auto* l : level.GetComponentsInChildren<LiftController>(false)) lifts.emplace_back(l);
    birdsPoints = BirdOnLevel{};
    for (auto* p : level.GetComponentsInChildren<BirdPoint>(false))
        (p->perch ? birdsPoints.Perch : birdsPoints.Ground).emplace_back(&p->gameObject());

    if (auto* surface = level.GetComponentInChildren<IdleIncomeTankOil>(true)) {
        engine::Transform* parent = surface->transform().parent();
        engine::Transform* grand = parent ? parent->parent() : nullptr;
        TankIncome = engine::Ref<engine::GameObject>(grand ? &grand->gameObject() : nullptr);
    }

    std::vector<game::PartOfFloor> floors = FloorsOf(level);

    if (lifts.empty()) {
        CountFloor = 1;
    } else {
        int points = 0;
        for (auto& l : lifts)
            if (LiftController* lift = l.Get()) points += lift->FloorPointCount();
        CountFloor = points - static_cast<int>(lifts.size());
    }
    PartOfFloor = std::move(floors);

    engine::Log::Info("Initialize {}", level.name());
    std::set<const ILevelInitialize*> done;
    auto run = [&](ILevelInitialize* step) {
        if (!done.insert(step).second) return;
        step->Initialize(*this);
    };
    for (ILevelInitialize* step : level.GetComponentsInChildren<ILevelInitialize>(true)) {
        // The gem spawner collects the shards its block's cluster sets up: cluster first.
        if (auto* spawner = dynamic_cast<RandomizeGemsSpawn*>(step))
            if (auto* cluster = spawner->gameObject().GetComponent<GroundCluster>()) run(cluster);
        run(step);
    }
}

// ---- start-up ----------------------------------------------------------------------------------

void LevelController::InitializeLifts() {
    LiftController::ResetLevel();
    for (auto& l : lifts)
        if (LiftController* lift = l.Get()) lift->InitializeLifts();
}

// The lifts are initialised and the counter is zeroed before the two opens, so both count from a
// fresh start.
void LevelController::OpenFirstFloors() {
    InitializeLifts();
    LiftController::SetCounterOpenFloor(0);
    LiftController::OpenNewFloor();
    LiftController::OpenNewFloor();
}

void LevelController::OilSubscribe() {
    // The handlers capture a Ref instead of this, so a pump that runs dry after the level is gone
    // finds nothing to call.
    engine::Ref<LevelController> self(this);
    for (auto& floor : PartOfFloor)
        for (auto& ref : floor.Pumps) {
            OilPumpTrigger* pump = ref.Get();
            if (!pump) continue;
            // A repeated call adds just the pumps not yet watched. A pump already at 0 is left
            // out, so the countdown waits only for pumps that held oil when they were subscribed.
            const bool watched =
                std::any_of(oils.begin(), oils.end(), [&](const Watched& w) { return w.pump.Get() == pump; });
            if (watched || pump->GetNewValue() == 0.0) continue;
            const int id = pump->OnOilIsNull.Add([self](OilPumpTrigger* p) {
                if (LevelController* l = self.Get()) l->OnOilIsNull(p);
            });
            oils.push_back({engine::Ref<OilPumpTrigger>(pump), id});
            ++countOil;
        }
}

// Unsubscribing and erasing the entry means a second report from the same pump is not counted
// again. countOil moves in step with the size of oils: with three watched pumps, the third report
// brings it to 0 and completes the level.
void LevelController::OnOilIsNull(OilPumpTrigger* pump) {
    auto it = std::find_if(oils.begin(), oils.end(), [&](const Watched& w) { return w.pump.Get() == pump; });
    if (it == oils.end()) return;  // not watched: never counted
    if (pump) pump->OnOilIsNull.Remove(it->subscription);
    oils.erase(it);
    --countOil;
    if (countOil == 0) {
        ++levelCompleteShown_;
        engine::Log::Info("LevelController: every pump of {} is dry", gameObject().name());
        LevelComplite::SetEnable();
    }
}

// The number is printed as passed, after the localised term; without a plate nothing happens.
void LevelController::SetTextIslandNumber(int index) {
    const std::string text = fmt::format("{0} {1}", engine::Localization::Text(textOnPlate), index);
    if (IslandPlateText* plate = islandNumber.Get()) plate->text = text;
}

void LevelController::RandomizeLevelMaterial() { FirstRandomizeMaterialInGround(); }

// Blocks were grouped by floorNumber, so the first one still alive speaks for the whole floor. The
// result is -1 when none is left, and callers skip such a floor.
int LevelController::FloorNumberOf(const game::PartOfFloor& floor) {
    for (const auto& b : floor.Ground)
        if (const RandomizeGemsSpawn* block = b.Get()) return block->floorNumber;
    return -1;
}

void LevelController::FirstRandomizeMaterialInGround() {
    // With fewer than two materials the pool below would be empty and there would be nothing to
    // draw, so the blocks keep the index they have.
    const int n = GameSettings::Data().CountGroundMaterial();
    if (n < 2) {
        engine::Log::Error("LevelController: {} ground materials; at least 2 are needed to alternate floors", n);
        return;
    }
    // prev is the one material kept out of the pool, so the next floor cannot repeat it. With n =
    // 3 and prev = 1 the pool is {0, 2}; drawing 2 leaves {0, 1}, and the following floor gets 0
    // or 1.
    int prev = engine::Random::Range(0, n);
    std::vector<int> pool;
    for (int i = 0; i < n; ++i)
        if (i != prev) pool.push_back(i);
    std::map<int, int> byFloor;
    for (auto& floor : PartOfFloor) {
        const int f = FloorNumberOf(floor);
        if (f < 0) {
            engine::Log::Warning("LevelController: a floor without blocks; no material");
            continue;
        }
        int m;
        // An entry with a floor number seen before reuses its material and leaves pool and prev as
        // they were.
        if (auto it = byFloor.find(f); it != byFloor.end()) {
            m = it->second;
        } else {
            const int pos = engine::Random::Range(0, static_cast<int>(pool.size()));
            m = pool[static_cast<size_t>(pos)];
            // The held-back material returns as the drawn one leaves, so the pool stays at n - 1
            // distinct entries and is never empty.
            pool.push_back(prev);
            pool.erase(std::find(pool.begin(), pool.end(), m));
            byFloor[f] = m;
            prev = m;
        }
        for (auto& b : floor.Ground)
            if (RandomizeGemsSpawn* block = b.Get()) block->IndexMaterial = m;
    }
}

// ---- values ----------------------------------------------------------------------------------

double LevelController::PumpFullValue(const OilPumpTrigger& pump) {
    return pump.MaxCountOil() * OilUnitPrice(pump.IndexOil);
}

// GetNewValue is used as the fraction still in the pump: a capacity of 200 at 0.25 and a unit
// price of 3 is worth 150.
double LevelController::PumpRemainingValue(const OilPumpTrigger& pump) {
    return pump.MaxCountOil() * pump.GetNewValue() * OilUnitPrice(pump.IndexOil);
}

// Adds up the first entries of PartOfFloor, as many as the counter says are open, and stops at the
// end of the list if the counter is larger. Pumps count with what is left in them, whereas
// GetCostOnlyOpenFloor counts them as full.
double LevelController::GetCostOpenedFloor() {
    const int open = LiftController::CounterOpensFloor();
    double total = 0.0;
    for (int i = 0; i < open && i < static_cast<int>(PartOfFloor.size()); ++i) {
        auto& floor = PartOfFloor[static_cast<size_t>(i)];
        for (auto& b : floor.Ground)
            if (RandomizeGemsSpawn* block = b.Get()) total += static_cast<double>(block->GetCostGemsFromGround());
        for (auto& p : floor.Pumps)
            if (OilPumpTrigger* pump = p.Get()) total += PumpRemainingValue(*pump);
    }
    return total;
}

double LevelController::GetCostOnlyOpenFloor(int index) {
    if (index < 0 || index >= static_cast<int>(PartOfFloor.size())) {
        engine::Log::Warning("LevelController: floor {} out of range (have {}); valued at 0", index,
                             PartOfFloor.size());
        return 0.0;
    }
    const auto& floor = PartOfFloor[static_cast<size_t>(index)];
    double total = 0.0;
    for (const auto& b : floor.Ground)
        if (const RandomizeGemsSpawn* block = b.Get()) total += block->GetCostAllGemsFromGround();
    for (const auto& p : floor.Pumps)
        if (const OilPumpTrigger* pump = p.Get()) total += PumpFullValue(*pump);
    return total;
}

// The counter is a count and the floors are indexed from 0, so 3 open floors select index 2. With
// none open, index -1 is logged and valued at 0.
double LevelController::GetCostOnlyOpenFloor() { return GetCostOnlyOpenFloor(LiftController::CounterOpensFloor() - 1); }

double LevelController::GetCostOnlyPreviousOpenFloor() {
    // With fewer than two floors open there is no previous one; returning 0 here avoids the
    // out-of-range warning.
    const int index = LiftController::CounterOpensFloor() - 2;
    return index < 0 ? 0.0 : GetCostOnlyOpenFloor(index);
}

// Covers opened and unopened floors alike, with full pumps, so draining a pump does not lower the
// result.
double LevelController::GetAllLevelMoney() {
    double total = 0.0;
    for (int i = 0; i < static_cast<int>(PartOfFloor.size()); ++i) total += GetCostOnlyOpenFloor(i);
    return total;
}

// The sum runs over watched pumps but is divided by the number of pumps in the level, so dry
// pumps, which have left oils, weigh in as 0. Two watched pumps at 1.0 and 0.5 out of four give
// 1.5 / 4 = 37.5 percent. Before OilSubscribe the result is 0.
float LevelController::GetPercentFromOil() const {
    int pumps = 0;
    for (const auto& floor : PartOfFloor) pumps += static_cast<int>(floor.Pumps.size());
    if (pumps == 0) return 0.0f;  // a level without pumps has no oil to report
    double sum = 0.0;
    for (const auto& w : oils)
        if (const OilPumpTrigger* p = w.pump.Get()) sum += p->GetNewValue();
    return static_cast<float>(sum / static_cast<double>(pumps)) * 100.0f;
}

void LevelController::CountMoney() const {
    const auto& gems = GameSettings::Data().GemsUtil();
    // A negative count would turn into a huge size when cast for the vectors below.
    const int floors = std::max(CountFloor, 0);
    std::vector<int64_t> oil(static_cast<size_t>(floors), 0), gem(static_cast<size_t>(floors), 0);
    for (const auto& floor : PartOfFloor) {
        const int f = FloorNumberOf(floor);
        // Here the block's floorNumber itself is the index into the totals, so it is checked
        // against their size.
        if (f < 0 || f >= floors) {
            engine::Log::Warning("LevelController: floor {} outside the {} counted floors; skipped", f, floors);
            continue;
        }
        for (const auto& p : floor.Pumps)
            if (const OilPumpTrigger* pump = p.Get())
                oil[static_cast<size_t>(f)] += static_cast<int64_t>(PumpFullValue(*pump));
        for (const auto& b : floor.Ground) {
            const RandomizeGemsSpawn* block = b.Get();
            if (!block) continue;
            // Each child of the block counts as one place for a gem. With 40 children, a 25
            // percent share and a cost of 10, the share is worth 25 * 40 / 100 * 10 = 100;
            // fractions are dropped per share.
            const float c = static_cast<float>(block->transform().childCount());
            for (const auto& share : block->gemsOnGround) {
                if (share.Index < 0 || share.Index >= static_cast<int>(gems.size())) continue;
                gem[static_cast<size_t>(f)] += static_cast<int64_t>(
                    share.Procent * c / 100.0f * static_cast<float>(gems[static_cast<size_t>(share.Index)].Cost));
            }
        }
    }
    std::string text;
    for (int i = 0; i < floors; ++i)
        text += fmt::format("{0} floor: Oil = {1}; Gem = {2}; summ {3}\n", i + 1, oil[static_cast<size_t>(i)],
                            gem[static_cast<size_t>(i)], oil[static_cast<size_t>(i)] + gem[static_cast<size_t>(i)]);
    engine::Log::Info(text);
}

}  // namespace game
