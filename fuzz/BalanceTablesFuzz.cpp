// Fuzz target: content/settings/balance.json as anyone may edit it. Loading never crashes; tables
// that load and pass their check serve every lookup, far past their ends, without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/BalanceCheck.h"
#include "game/flow/BalanceLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    game::GameSettingsData settings;
    std::vector<std::string> errors;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!game::BalanceLoader::LoadText(text, "fuzz.json", settings, errors)) return 0;
    if (!game::CheckBalance(settings).empty()) return 0;
    for (const int index : {0, 1, 5, 40, 400, 100000, 2147483647}) {
        settings.GetPick(index);
        settings.GetBalon(index);
        settings.GetIdleIncome(index);
        settings.StartHealthGround(index);
        settings.CostMinePump(index);
        double cost = 0;
        settings.CostOpenLevel(index, cost);
        settings.GetFloor(index, cost);
        for (size_t hole = 0; hole < settings.oilValues.size(); ++hole)
            settings.GetOilQuantityByFloorAndHoleIndex(index, static_cast<int>(hole), index);
    }
    return 0;
}
