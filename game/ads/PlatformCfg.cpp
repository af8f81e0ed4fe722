#include "game/ads/PlatformCfg.h"

#include "engine/host/HostBridge.h"

namespace game {

std::string PlatformCfg::Field(const char* name) {
    return engine::HostBridge::Current().GetStaticString(cfgJava, name);
}

bool PlatformCfg::enable_AntiAddiction() const {
    return engine::HostBridge::Current().GetStaticBool(cfgJava, "enable_AntiAddiction");
}

}  // namespace game
