/*
 * Backs the static flag properties with the live scene's object and loads the authored values into
 * it from JSON. The properties pass a pointer to member, so one reader and one writer serve all
 * the flags. With no live instance a read falls back to the code defaults, while a write is
 * dropped with a warning.
 */
#include "game/flow/ABSettings.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/flow/GameContent.h"

namespace game {

bool ABSettings::Read(bool ABSettings::*flag) {
    if (const ABSettings* live = Instance()) return live->*flag;
    // Built from the member initialisers at first need: isVibrationEnabled reads true here and the
    // other flags false.
    static const ABSettings defaults;
    return defaults.*flag;
}

void ABSettings::Write(bool ABSettings::*flag, bool value) {
    if (ABSettings* live = Instance()) {
        live->*flag = value;
        return;
    }
    engine::Log::Warning("ABSettings: no level scene is up; a cohort flag change is dropped");
}

void ABSettings::ApplyAuthored() {
    const auto path = GameContent::Directory() / "settings" / "ab_settings.json";
    engine::json::Json json;
    std::string error;
    if (!engine::json::ReadFile(path, json, &error) || !json.is_object()) {
        engine::Log::Warning("ABSettings: {} not read ({}); the code's flag values stay", path.string(),
                             error.empty() ? "not an object" : error);
        return;
    }
    // Keys must match these names exactly; a flag without an entry here would be logged as
    // unknown.
    const std::pair<const char*, bool ABSettings::*> flags[] = {
        {"isReward", &ABSettings::isReward},
        {"isPumpBuyCredit", &ABSettings::isPumpBuyCredit},
        {"isPumpFreeMine", &ABSettings::isPumpFreeMine},
        {"isPumpMineReworded", &ABSettings::isPumpMineReworded},
        {"isVibrationEnabled", &ABSettings::isVibrationEnabled},
        {"isMoreBoosters", &ABSettings::isMoreBoosters},
        {"isCheckInternetConnection", &ABSettings::isCheckInternetConnection},
        {"isSound", &ABSettings::isSound},
    };
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.key().empty() && it.key()[0] == '_') continue;  // notes
        bool known = false;
        for (const auto& [name, flag] : flags) {
            if (it.key() != name) continue;
            known = true;
            // Flags are applied one by one: a value of 1 is refused and keeps the old setting,
            // while valid flags beside it still take effect.
            if (it.value().is_boolean()) this->*flag = it.value().get<bool>();
            else engine::Log::Warning("ABSettings: {} is not true or false; it stays {}", name, this->*flag);
        }
        if (!known) engine::Log::Warning("ABSettings: unknown flag {} in ab_settings.json", it.key());
    }
}

}  // namespace game
