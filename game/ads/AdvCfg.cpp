/*
 * Copies the channel's advert identifiers once, at construction; later configuration changes do
 * not reach it.
 */
#include "game/ads/AdvCfg.h"

#include "engine/core/Log.h"
#include "game/ads/DitchMsg.h"

namespace game {

AdvCfg::AdvCfg() : platformId(DitchMsg::Instance().DitchCfg().advInfo) {
    engine::Log::Info("!===appId" + platformId.appId);
}

}  // namespace game
