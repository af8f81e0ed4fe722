#include "game/flow/ABVersion.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/flow/AB1.h"
#include "game/flow/AB2.h"
#include "game/flow/AB3.h"
#include "game/flow/AB4.h"
#include "game/flow/AB5.h"
#include "game/flow/Control.h"
#include "game/flow/GameContent.h"

namespace game {
namespace {

using engine::json::Json;

// Each reader fills `out` or says what is wrong.
bool Flag(const Json& j, const char* member, bool& out, std::string& why) {
    // The contains test comes first so that an absent member is reported and not indexed.
    if (!j.contains(member) || !j[member].is_boolean()) {
        why = std::string(member) + " must be true or false";
        return false;
    }
    out = j[member].get<bool>();
    return true;
}

bool Seconds(const Json& j, const char* member, int32_t& out, std::string& why) {
    // The range is tested on the 64-bit value, before narrowing: 86400 passes, 86401 fails, and
    // 4294967296 is refused where a 32-bit read could have wrapped it to 0.
    if (!j.contains(member) || !j[member].is_number_integer() || j[member].get<int64_t>() < 0 ||
        j[member].get<int64_t>() > 24 * 3600) {
        why = std::string(member) + " must be whole seconds from 0 to a day";
        return false;
    }
    out = j[member].get<int32_t>();
    return true;
}

bool Costs(const Json& j, OilCostValue& out, std::string& why) {
    if (!j.is_object() || !j.contains("OilPumpCosts") || !j["OilPumpCosts"].is_array() || j["OilPumpCosts"].empty() ||
        !j.contains("multiplyCostOilPump") || !j["multiplyCostOilPump"].is_number()) {
        why = "newCost needs OilPumpCosts (a list of prices) and multiplyCostOilPump";
        return false;
    }
    out = OilCostValue{};
    for (const Json& price : j["OilPumpCosts"]) {
        if (!price.is_number_integer() || price.get<int64_t>() < 0 || price.get<int64_t>() > INT32_MAX) {
            why = "newCost.OilPumpCosts holds a price that is not a whole number of at least 0";
            return false;
        }
        out.OilPumpCosts.push_back(price.get<int32_t>());
    }
    out.multiplyCostOilPump = j["multiplyCostOilPump"].get<float>();
    if (j.contains("speedUpOilVolume")) {
        if (!j["speedUpOilVolume"].is_number()) {
            why = "newCost.speedUpOilVolume must be a number";
            return false;
        }
        out.speedUpOilVolume = j["speedUpOilVolume"].get<float>();
    }
    return true;
}

std::unique_ptr<Substitution> Read(const Json& j, std::string& why) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        why = "a substitution needs its kind";
        return nullptr;
    }
    const std::string kind = j["kind"].get<std::string>();
    if (kind == "AB1") {
        auto s = std::make_unique<AB1>();
        return Flag(j, "IsCheckInternetConnection", s->IsCheckInternetConnection, why) ? std::move(s) : nullptr;
    }
    if (kind == "AB2") {
        auto s = std::make_unique<AB2>();
        if (!Flag(j, "IsPumpMineReworded", s->IsPumpMineReworded, why)) return nullptr;
        if (!j.contains("newCost") || !Costs(j["newCost"], s->newCost, why)) {
            if (why.empty()) why = "AB2 needs newCost";
            return nullptr;
        }
        return s;
    }
    if (kind == "AB3") {
        auto s = std::make_unique<AB3>();
        return Flag(j, "isSounds", s->isSounds, why) ? std::move(s) : nullptr;
    }
    if (kind == "AB4") {
        auto s = std::make_unique<AB4>();
        return Seconds(j, "fixedTimeRepeatShowInterstitial", s->fixedTimeRepeatShowInterstitial, why) ? std::move(s)
                                                                                                      : nullptr;
    }
    if (kind == "AB5") return std::make_unique<AB5>();
    if (kind == "Control") {
        auto s = std::make_unique<Control>();
        if (!Seconds(j, "fixedTimeRepeatShowInterstitial", s->fixedTimeRepeatShowInterstitial, why)) return nullptr;
        return Flag(j, "isReward", s->isReward, why) ? std::move(s) : nullptr;
    }
    why = "unknown kind " + kind;
    return nullptr;
}

}  // namespace

void ABVersion::ExecuteAll() {
    for (auto& s : substitutions) s->Execute();
}

std::filesystem::path ABVersion::DefaultPath() { return GameContent::Directory() / "settings" / "ab_versions.json"; }

std::vector<ABVersion> ABVersion::LoadAll(const std::filesystem::path& path) {
    Json json;
    std::string error;
    if (!engine::json::ReadFile(path, json, &error)) {
        engine::Log::Error("Cohorts: {} not read ({}); no variant applies", path.string(), error);
        return {};
    }
    return FromJson(json);
}

std::vector<ABVersion> ABVersion::FromJson(const Json& json) {
    std::vector<ABVersion> out;
    if (!json.is_object() || !json.contains("versions") || !json["versions"].is_array()) {
        engine::Log::Error("Cohorts: the variants file has no versions list; no variant applies");
        return out;
    }
    for (const Json& v : json["versions"]) {
        // An entry without a usable name or list is skipped on its own; the loop goes on to the
        // next variant.
        if (!v.is_object() || !v.contains("version") || !v["version"].is_string() || !v.contains("substitutions") ||
            !v["substitutions"].is_array()) {
            engine::Log::Error("Cohorts: a variant needs its version name and substitutions list; left out");
            continue;
        }
        ABVersion version;
        version.version = v["version"].get<std::string>();
        // Declared inside the loop so that one variant's failure does not carry over and drop the
        // next.
        std::string why;
        for (const Json& s : v["substitutions"]) {
            auto substitution = Read(s, why);
            // Stops at the first failure. If the second of three substitutions is bad, the first
            // is already in version, but it goes with it because version is not added to the
            // result.
            if (!substitution) break;
            version.substitutions.push_back(std::move(substitution));
        }
        if (!why.empty()) {
            engine::Log::Error("Cohorts: variant {}: {}; the variant is left out", version.version, why);
            continue;
        }
        // Moved because the substitutions are held by unique_ptr and cannot be copied.
        out.push_back(std::move(version));
    }
    return out;
}

}  // namespace game
