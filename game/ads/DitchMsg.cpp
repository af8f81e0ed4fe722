/*
 * Holds the process's single DitchMsg and fills its channel settings from the default settings
 * path on the first Instance call, or the first one after Reset.
 */
#include "game/ads/DitchMsg.h"

#include <memory>

#include "engine/core/Log.h"

namespace game {
namespace {
std::unique_ptr<DitchMsg>& Current() {
    static std::unique_ptr<DitchMsg> current;
    return current;
}
}  // namespace

DitchMsg& DitchMsg::Instance() {
    auto& current = Current();
    if (!current) {
        current = std::make_unique<DitchMsg>();
        current->platformSetting = PlatformSettings::Load(PlatformSettings::DefaultPath()).nowPlatformCfg;
        engine::Log::Info("!===当前渠道{}", current->platformSetting.ditchName);
    }
    return *current;
}

// References obtained from Instance earlier are invalid after this.
void DitchMsg::Reset() { Current().reset(); }

}  // namespace game
