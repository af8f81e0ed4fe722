/*
 * Turns the channel settings file into PlatformSetting records and picks the current one. Load
 * reads the file and passes the Json to FromJson, which builds each record through ReadSetting and
 * then looks up nowPlatform by ditchName. Members of the wrong type do not stop the load; they
 * keep their defaults.
 */
#include "game/ads/PlatformSettings.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/flow/GameContent.h"

namespace game {
namespace {

using engine::json::Json;

// A missing member is passed over in silence and a wrong type is logged; out is left untouched in
// both cases.
void Text(const Json& json, const char* member, std::string& out) {
    if (!json.contains(member)) return;
    if (json[member].is_string()) out = json[member].get<std::string>();
    else engine::Log::Warning("Platform settings: {} is not a text; it stays empty", member);
}

PlatformSetting ReadSetting(const Json& json) {
    PlatformSetting s;
    // An entry that is not an object still yields a default record, so later entries keep the
    // index they have in the file.
    if (!json.is_object()) return s;
    Text(json, "_name", s._name);
    Text(json, "productName", s.productName);
    Text(json, "managerName", s.managerName);
    Text(json, "ditchName", s.ditchName);
    Text(json, "umenKey", s.umenKey);
    Text(json, "packageName", s.packageName);
    Text(json, "adjustAppToken", s.adjustAppToken);
    if (json.contains("privacyPolicy") && json["privacyPolicy"].is_number_integer()) {
        const int v = json["privacyPolicy"].get<int>();
        // Tested before the cast, which would let other numbers through: 1 becomes GPChinese,
        // while 2 is logged and the default stays.
        if (v == 0 || v == 1) s.privacyPolicy = static_cast<PrivacyPolicyType>(v);
        else engine::Log::Warning("Platform settings: privacyPolicy {} is not 0 or 1; it stays GPChinese", v);
    }
    if (json.contains("advInfo") && json["advInfo"].is_object()) {
        const Json& a = json["advInfo"];
        Text(a, "appKey", s.advInfo.appKey);
        Text(a, "appId", s.advInfo.appId);
        Text(a, "bannerAdId", s.advInfo.bannerAdId);
        Text(a, "interstitiaId_Video", s.advInfo.interstitiaId_Video);
        Text(a, "rewardedVideoId", s.advInfo.rewardedVideoId);
        Text(a, "interstitiaId_Img", s.advInfo.interstitiaId_Img);
        Text(a, "splashId", s.advInfo.splashId);
        Text(a, "atNativeId", s.advInfo.atNativeId);
    }
    return s;
}

}  // namespace

std::filesystem::path PlatformSettings::DefaultPath() {
    return GameContent::Directory() / "settings" / "platform_settings.json";
}

PlatformSettings PlatformSettings::Load(const std::filesystem::path& path) {
    Json json;
    std::string error;
    if (!engine::json::ReadFile(path, json, &error)) {
        engine::Log::Error("Platform settings: {} not read: {}", path.string(), error);
        return {};
    }
    return FromJson(json);
}

PlatformSettings PlatformSettings::FromJson(const Json& json) {
    PlatformSettings out;
    if (!json.is_object()) return out;
    if (json.contains("settings") && json["settings"].is_array())
        for (const Json& s : json["settings"]) out.settings.push_back(ReadSetting(s));
    std::string now;
    if (json.contains("nowPlatform") && json["nowPlatform"].is_string()) now = json["nowPlatform"].get<std::string>();
    // Has to follow the loop, since the lookup searches out.settings. The result is a copy, so
    // later edits to the list do not reach nowPlatformCfg.
    out.nowPlatformCfg = out.GetSettingByName(now);
    return out;
}

PlatformSetting PlatformSettings::GetSettingByIndex(int index) const {
    // With three settings, 2 is the last valid index; -1 and 3 both give a default.
    if (index < 0 || index >= settingCount()) return {};
    return settings[static_cast<size_t>(index)];
}

PlatformSetting PlatformSettings::GetSettingByName(const std::string& ditchName) const {
    // The match is exact, and of two settings with the same name the earlier wins.
    for (const PlatformSetting& s : settings)
        if (s.ditchName == ditchName) return s;
    engine::Log::Error("Err: <getSettingByName>  Parameter Err, Result Is Null");
    return {};
}

}  // namespace game
