#include "game/flow/SaveRanges.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace game {
namespace {

class Fixes {
public:
    void Int(int32_t& value, int32_t low, int32_t high, std::string_view what) {
        if (value >= low && value <= high) return;
        const int32_t sane = value < low ? low : high;
        list.push_back(fmt::format("{} {} read as {}", what, value, sane));
        value = sane;
    }
    template <class F>
    void Amount(F& value, std::string_view what, F fallback = 0) {
        if (std::isfinite(value) && value >= 0) return;
        list.push_back(fmt::format("{} {} read as {}", what, value, fallback));
        value = fallback;
    }
    void AtMost(double& value, double ceiling, std::string_view what) {
        if (!(value > ceiling)) return;
        list.push_back(fmt::format("{} {} read as {}", what, value, ceiling));
        value = ceiling;
    }
    std::vector<std::string> list;
};

int32_t Reach(size_t tableLength, int past) {
    // The size is capped before the cast so that it fits int32_t with room for the addition. A
    // table of 30 entries with 350 past it gives 380.
    return static_cast<int32_t>(std::min<size_t>(tableLength, 1'000'000)) + past;
}

// The highest level whose lookup is still finite: past it the table's growth has overflowed and
// every price or yield reads as infinite. Levels grow monotonically, so a binary search finds it.
template <class Lookup>
int32_t FiniteReach(Lookup finite) {
    // good stands for a finite level and bad for one that is not, and the gap halves until they
    // are neighbours, in about 20 probes. If the last finite level were 700,000, the probe at
    // 500,000 would raise good and the next, at 750,000, would lower bad. Level 0 is taken as
    // finite without a probe.
    int32_t good = 0, bad = 1'000'000;
    if (finite(bad)) return bad;
    while (bad - good > 1) {
        const int32_t mid = good + (bad - good) / 2;
        (finite(mid) ? good : bad) = mid;
    }
    return good;
}

}  // namespace

std::vector<std::string> SaveRanges::Clamp(SaveData& record, const GameSettingsData& settings) {
    Fixes f;
    // The island index prices pumps from its table (x3 an island past its end).
    f.Int(record.indexLevel, 0, FiniteReach([&](int i) { return std::isfinite(settings.CostMinePump(i)); }),
          "indexLevel");
    if (record.characterUpgrade) {
        CharacterUpgrade& u = *record.characterUpgrade;
        f.Int(u.FloorLevel, 0, kMaxFloorLevel, "characterUpgrade.FloorLevel");
        f.Int(u.BalonLevel, 0, FiniteReach([&](int i) { return std::isfinite(settings.GetBalon(i).Cost); }),
              "characterUpgrade.BalonLevel");
        f.Int(u.PickLevel, 0, FiniteReach([&](int i) { return std::isfinite(settings.GetPick(i).Cost); }),
              "characterUpgrade.PickLevel");
    }
    if (record.currency) {
        CharacterCurrency& c = *record.currency;
        f.Amount(c.Money, "currency.Money");
        f.AtMost(c.Money, kMaxMoney, "currency.Money");
        for (size_t i = 0; i < c.Oil.size(); ++i) f.Amount(c.Oil[i], fmt::format("currency.Oil[{}]", i));
        for (size_t i = 0; i < c.GemsIndex.size(); ++i)
            f.Int(c.GemsIndex[i], 0, kMaxGems, fmt::format("currency.GemsIndex[{}]", i));
        f.Int(c.IndexPickOpen, 0, INT32_MAX, "currency.IndexPickOpen");
        f.Int(c.countFloors, 0, Reach(settings.HealthShardGround.OilPumpCosts.size(), kFloorsPastTable),
              "currency.countFloors");
        f.Int(c.BoosterPower, 0, INT32_MAX, "currency.BoosterPower");
        f.Int(c.BoosterSpeed, 0, INT32_MAX, "currency.BoosterSpeed");
    }
    if (record.randomLevelData) f.Amount(record.randomLevelData->lastCostLevel, "RandomLevelData.lastCostLevel");
    return f.list;
}

std::vector<std::string> SaveRanges::Clamp(LevelData& record, const GameSettingsData& settings) {
    Fixes f;
    for (size_t g = 0; g < record.Grounds.size(); ++g) {
        for (size_t p = 0; p < record.Grounds[g].Oils.size(); ++p) {
            float& fill = record.Grounds[g].Oils[p].OilValue;
            if (std::isfinite(fill) && fill >= 0.0f && fill <= 1.0f) continue;
            // A fill that is no fraction keeps the pump's oil: nothing earned is taken away.
            const float sane = std::isfinite(fill) && fill < 0.0f ? 0.0f : 1.0f;
            f.list.push_back(fmt::format("Grounds[{}].Oils[{}].OilValue {} read as {}", g, p, fill, sane));
            fill = sane;
        }
    }
    f.Amount(record.idleIncomeData.IncomeValue, "IdleIncomeData.IncomeValue");
    f.Int(record.idleIncomeData.IdleIncome, 0,
          FiniteReach([&](int i) { return std::isfinite(settings.GetIdleIncome(i).Cost); }),
          "IdleIncomeData.IdleIncome");
    f.Int(record.OpenFloors, 0, kMaxFloorLevel, "OpenFloors");
    return f.list;
}

}  // namespace game
