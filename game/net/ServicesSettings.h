// ServicesSettings: hosts and keys of the publisher's web services (anti-addiction, identity
// verification, revenue report, privacy page), read from content/settings/services.json at start-up
// and pointed at a local services server by --services. Keys are never logged. Main loop only.
#pragma once

#include <filesystem>
#include <string>

namespace game {

class ServicesSettings {
public:
    std::string antiAddictionHost;
    std::string identityHost;
    std::string reportHost;
    std::string privacyPolicyHost;
    std::string appCode;       // the identity API's app code (32 hex characters)
    std::string publisherKey;  // the mediation provider's account key (40 hex characters)
    bool enableDetection = false;
    float privacyHoldSeconds = 3.0f;
    std::string localAppCode;
    std::string localPublisherKey;

    static ServicesSettings& Current();
    // Members present in the file replace the current ones; a bad file is logged and changes nothing.
    static bool Load(const std::filesystem::path& file);
    // Every host at the local server (http://127.0.0.1:PORT), its keys, the compliance check on.
    static void UseLocalServer(const std::string& baseUrl);
    static void Reset();
    // The app's version text.
    static std::string AppVersion();
};

}  // namespace game
