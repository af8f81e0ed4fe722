// BalanceLoader: reads the balance tables (content/settings/balance.json) into GameSettingsData.
// Called once by the scene's GameSettings at start-up and by the content tests; never throws.
#pragma once

#include "game/flow/GameSettingsData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BalanceLoader {
public:
    // Members named as the GameSettingsData fields; members starting with '_' are notes and skipped.
    // Every member is required except speedStairs and speedUpOilVolume (code defaults); an unknown
    // member is an error so a typo cannot silently leave a default. On success `settings` is
    // replaced and true returned; otherwise `settings` is untouched, `errors` gains one line per
    // problem and one summary line is logged.
    static bool LoadText(std::string_view text, std::string_view sourceName, GameSettingsData& settings,
                         std::vector<std::string>& errors);
    static bool LoadFile(const std::filesystem::path& path, GameSettingsData& settings,
                         std::vector<std::string>& errors);

    // content/settings/balance.json under `contentDir`.
    static std::filesystem::path DefaultPath(const std::filesystem::path& contentDir);
};

}  // namespace game
