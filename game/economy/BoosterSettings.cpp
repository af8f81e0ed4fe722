/*
 * Loads the authored time and factor of the two boosters and hands out their records. Awake leads
 * to LoadFromContent, which reads the file and passes the JSON to Load. Load logs what Check finds
 * and then takes over each usable field by itself, so one bad value does not cost the others.
 */
#include "game/economy/BoosterSettings.h"

#include "engine/core/Log.h"
#include "game/flow/GameContent.h"

#include <cmath>

namespace game {

Booster& BoosterSettings::GetBooster(BoosterType type) {
    if (type == BoosterType::Speed) return speed;
    return power;
}

namespace {

// Returns true for an absent field and leaves out untouched, so callers put the value to keep into
// out beforehand. False means the field is there but is not a finite number above 0.
bool Positive(const engine::json::Json& kind, const char* field, float& out) {
    if (!kind.contains(field)) return true;
    const engine::json::Json& v = kind[field];
    if (!v.is_number() || !(v.get<float>() > 0.0f) || !std::isfinite(v.get<float>())) return false;
    out = v.get<float>();
    return true;
}

}  // namespace

std::vector<std::string> BoosterSettings::Check(const engine::json::Json& settings) {
    std::vector<std::string> problems;
    if (!settings.is_object()) {
        problems.push_back("boosters: not an object");
        return problems;
    }
    for (const char* name : {"power", "speed"}) {
        if (!settings.contains(name) || !settings[name].is_object()) {
            problems.push_back(std::string("boosters.") + name + ": missing");
            continue;
        }
        float ignored = 0.0f;
        for (const char* field : {"DefaultTime", "multiply"})
            if (!Positive(settings[name], field, ignored))
                problems.push_back(std::string("boosters.") + name + "." + field + ": must be a number above 0");
    }
    return problems;
}

void BoosterSettings::Load(const engine::json::Json& settings) {
    // Problems are logged without stopping the load. A power entry with DefaultTime -5 and
    // multiply 2 is reported, keeps the time it had and still takes the factor 2.
    for (const std::string& problem : Check(settings)) engine::Log::Error("BoosterSettings: {}", problem);
    if (!settings.is_object()) return;
    auto read = [&](const char* name, Booster& booster, float& multiply) {
        if (!settings.contains(name) || !settings[name].is_object()) return;
        const engine::json::Json& kind = settings[name];
        // Both start from the current values, so an absent field writes back what was already
        // there.
        float time = booster.DefaultTime, factor = multiply;
        if (Positive(kind, "DefaultTime", time)) booster.DefaultTime = time;
        if (Positive(kind, "multiply", factor)) multiply = factor;
    };
    read("power", power, power.multiply);
    read("speed", speed, speed.multiply);
}

void BoosterSettings::LoadFromContent() {
    engine::json::Json settings;
    std::string error;
    const auto file = GameContent::Directory() / "settings" / "boosters.json";
    if (!engine::json::ReadFile(file, settings, &error)) {
        engine::Log::Warning("BoosterSettings: {} not read ({}); the built-in values hold", file.string(), error);
        return;
    }
    Load(settings);
}

}  // namespace game
