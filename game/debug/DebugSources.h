// DebugSources: where the information overlay reads the build's, the host's and the channel's
// identifiers from. Keys come back in full; the panels mask them.
#pragma once

#include <string>

namespace game {

class DebugSources {
public:
    struct Application {
        std::string productName;
        std::string identifier;
        std::string version;
        int versionCode = 0;
        std::string umKey;
        std::string adjustToken;
    };
    struct Advertising {
        std::string appId, appKey, channel, splashId, bannerId;  // app, key and splash from the host
        std::string interstitialVideoId, interstitialImageId, rewardedVideoId;
        std::string mediationAppId, mediationSlotId, mediationAdSourceId;
    };
    static Application ApplicationValues();
    static Advertising AdvertisingValues();
};

}  // namespace game
