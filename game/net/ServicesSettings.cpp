/*
 * Holds one shared settings object that Load fills from JSON and UseLocalServer redirects. Load
 * merges, so values absent from the file keep what they had. UseLocalServer copies the local keys
 * that Load set aside, so Load has to run first; a later Load would put the file's hosts and keys
 * back.
 */
#include "game/net/ServicesSettings.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#ifndef DEEPISLE_VERSION
#define DEEPISLE_VERSION "0.0.0"
#endif

namespace game {
namespace {

// A missing key or a value that is not a string leaves the target untouched.
void ReadText(const engine::json::Json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

ServicesSettings& ServicesSettings::Current() {
    static ServicesSettings settings;
    return settings;
}

bool ServicesSettings::Load(const std::filesystem::path& file) {
    engine::json::Json j;
    std::string error;
    if (!engine::json::ReadFile(file, j, &error) || !j.is_object()) {
        engine::Log::Warning("Services settings not read from {}: {}", file.string(), error);
        return false;
    }
    ServicesSettings& s = Current();
    ReadText(j, "antiAddictionHost", s.antiAddictionHost);
    ReadText(j, "identityHost", s.identityHost);
    ReadText(j, "reportHost", s.reportHost);
    ReadText(j, "privacyPolicyHost", s.privacyPolicyHost);
    ReadText(j, "appCode", s.appCode);
    ReadText(j, "publisherKey", s.publisherKey);
    if (auto it = j.find("enableDetection"); it != j.end() && it->is_boolean()) s.enableDetection = it->get<bool>();
    if (auto it = j.find("privacyHoldSeconds"); it != j.end() && it->is_number())
        s.privacyHoldSeconds = it->get<float>();
    // The nested keys are only stored here and take effect in UseLocalServer.
    if (auto it = j.find("local"); it != j.end() && it->is_object()) {
        ReadText(*it, "appCode", s.localAppCode);
        ReadText(*it, "publisherKey", s.localPublisherKey);
    }
    return true;
}

void ServicesSettings::UseLocalServer(const std::string& baseUrl) {
    ServicesSettings& s = Current();
    // Trailing slashes go because paths are appended with their own leading slash: "host//"
    // becomes "host".
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    s.antiAddictionHost = s.identityHost = s.reportHost = base;
    s.appCode = s.localAppCode;
    s.publisherKey = s.localPublisherKey;
    s.enableDetection = true;
    engine::Log::Info("Services: the local server at {}", base);
}

// Assigns over the same object, so references obtained from Current stay valid and see the
// defaults.
void ServicesSettings::Reset() { Current() = ServicesSettings(); }

std::string ServicesSettings::AppVersion() { return DEEPISLE_VERSION; }

}  // namespace game
