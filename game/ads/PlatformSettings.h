// PlatformSettings: every channel the game is built for and the one this build runs, loaded from
// the settings asset "PlatformSettings" (content/settings/platform_settings.json). Plain data.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/ads/PlatformSetting.h"

namespace game {

class PlatformSettings {
public:
    static constexpr const char* ditchSettingName = "PlatformSettings";

    PlatformSetting nowPlatformCfg;
    std::vector<PlatformSetting> settings;

    // Reads the asset; a missing or bad file is logged and yields no channels and a default
    // current one. Members that are not texts are logged by name only, never by value.
    static PlatformSettings Load(const std::filesystem::path& path);
    static PlatformSettings FromJson(const engine::json::Json& json);
    // content/settings/platform_settings.json under the game's content.
    static std::filesystem::path DefaultPath();

    int settingCount() const { return static_cast<int>(settings.size()); }
    // A default setting when the index is out of range.
    PlatformSetting GetSettingByIndex(int index) const;
    // The first setting of that channel name, or (logged) a new default one.
    PlatformSetting GetSettingByName(const std::string& ditchName) const;
    void SetNowPlatform(const PlatformSetting& setting) { nowPlatformCfg = setting; }
};

}  // namespace game
