// DitchMsg: the one place the game reads its channel from: the packed channel settings joined with
// the phone host's configuration class. Process-wide, made on first use.
#pragma once

#include "game/ads/PlatformCfg.h"
#include "game/ads/PlatformSettings.h"

namespace game {

class DitchMsg {
public:
    static DitchMsg& Instance();
    // Forgets the loaded channel (tests, or a new content directory).
    static void Reset();

    const PlatformSetting& DitchCfg() const { return platformSetting; }
    const PlatformCfg& GetPlatformCfg() const { return platformCfg; }

    PlatformSetting platformSetting;
    PlatformCfg platformCfg;
};

}  // namespace game
