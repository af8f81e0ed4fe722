#include "game/ads/NoMediationSdk.h"

#include "engine/core/Log.h"

namespace game {

void NoMediationSdk::Load(AdvKind, const std::string& placement, const std::map<std::string, std::string>&) {
    if (told_) return;
    told_ = true;
    engine::Log::Warning("AdvMsg: no mediation SDK was installed; placement {} and every later one load nothing",
                         placement);
}

}  // namespace game
