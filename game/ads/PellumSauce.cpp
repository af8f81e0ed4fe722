/*
 * Passes the game's advert calls on: rewarded videos to MiProxy, interstitials to AdvMsg, while
 * the cohort is read from a host field.
 */
#include "game/ads/PellumSauce.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "game/ads/AdvMsg.h"
#include "game/ads/MiProxy.h"

namespace game {

std::string PellumSauce::GetPlayerCohort() {
    return engine::HostBridge::Current().GetStaticString(kCohortClass, "playerCohort");
}

bool PellumSauce::IsRewardedVideoAvailable() {
    // Existing keeps a mere question from creating the proxy; without a proxy no request can be
    // pending.
    const MiProxy* proxy = MiProxy::Existing();
    return !proxy || !proxy->IsRewardPending();
}

void PellumSauce::ShowRewardedVideo(engine::Object& owner, std::function<void(bool)> onComplete, const std::string&) {
    engine::Log::Info("==============pellumsauce ShowRewardedVideo");
    MiProxy::getInstance()->ShowRewardedVideo(owner, std::move(onComplete));
}

void PellumSauce::ShowInterstitial(std::function<void()> onComplete, const std::string& tag) {
    AdvMsg::Instance()->ShowInterstitial(std::move(onComplete), tag);
}

}  // namespace game
