/*
 * Turns SDK callbacks into main-loop work. Each callback becomes an Event, Post queues it, and
 * Apply later interprets it according to the advert kind. Apply mostly marks a key for
 * AdvCallBackMsg, whose dispatch runs the follow-up such as a retry, and updates the loading flags
 * that AdvMsg reads before starting another load.
 */
#include "game/ads/AdvListener.h"

#include "game/ads/AdvCallBackMsgName.h"
#include "game/ads/AdvMsg.h"
#include "game/ads/MiProxy.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/flow/MainThreadCallTools.h"

namespace game {

// The queue singleton is fetched here, on the main loop, so that a callback on another thread uses
// the stored pointer and never has to look up or create it.
AdvListener::AdvListener(AdvKind k) : kind(k), queue_(MainThreadCallTools::Instance()) {}

void AdvListener::OnLoaded(const std::string&) { Post(Event::Loaded); }
void AdvListener::OnLoadFailed(const std::string&, const std::string&) { Post(Event::LoadFailed); }
void AdvListener::OnShown(const std::string&) { Post(Event::Shown); }
void AdvListener::OnClicked(const std::string&) { Post(Event::Clicked); }
void AdvListener::OnClosed(const std::string&) { Post(Event::Closed); }
void AdvListener::OnPlayFailed(const std::string&) { Post(Event::PlayFailed); }

void AdvListener::Post(Event event) {
    // Any thread: nothing of the game is touched here, the whole callback runs on the main loop.
    std::weak_ptr<AdvListener> self = weak_from_this();
    // Only a weak pointer is queued, so an event whose listener has since been replaced and
    // released is dropped. The listener must be owned by a shared_ptr; otherwise the weak pointer
    // is empty and its events are all lost.
    queue_->ExecAction([self, event] {
        if (auto listener = self.lock()) listener->Apply(event);
    });
}

void AdvListener::Apply(Event event) {
    using K = AdCallBackEnum;
    switch (kind) {
        case AdvKind::Interstitial:
            switch (event) {
                case Event::Loaded:
                    AdvCallBackMsgName::AddKey(K::onInterAdLoadSucceed);
                    IsLoadOn = false;
                    break;
                case Event::LoadFailed: AdvCallBackMsgName::AddKey(K::onInterAdLoadFinish); break;
                case Event::PlayFailed: IsLoadOn = false; break;
                case Event::Shown:
                    // Shown and clicked events have no follow-up action, so they are reported
                    // directly and mark no key.
                    AdjustWrapper::Track("fs_shown");
                    MiProxy::CountInterstitialShown();
                    break;
                case Event::Clicked: AdjustWrapper::Track("fs_click"); break;
                // The key releases the action that ShowInterstitial registered, which continues
                // the game and loads the next advert.
                case Event::Closed: AdvCallBackMsgName::AddKey(K::onInterstitialAdClose); break;
            }
            break;
        case AdvKind::Rewarded:
            switch (event) {
                case Event::Loaded:
                    AdvCallBackMsgName::AddKey(K::onRewardAdLoadSucceed);
                    IsLoadOn = false;
                    break;
                case Event::LoadFailed:
                    AdvCallBackMsgName::AddKey(K::onRewardAdLoadFinish);
                    IsLoadOn = false;
                    break;
                case Event::Shown: AdjustWrapper::Track("rv_shown"); break;
                case Event::Clicked: AdjustWrapper::Track("rv_click"); break;
                case Event::Closed: AdvCallBackMsgName::AddKey(K::onRewardedVideoAdPlayClosed); break;
                case Event::PlayFailed: break;
            }
            break;
        case AdvKind::Native:
            switch (event) {
                case Event::Loaded:
                    AdvCallBackMsgName::AddKey(K::onNativeAdLoadSucceed);
                    isLoad = false;
                    // isLoad has to be cleared first: ShowNativeAd starts a new load only when it
                    // is false, which matters if the SDK still reports the advert as not ready.
                    // The advert appears where it was last requested.
                    if (isLoadFinishShow && isLoadFinishShowOnOff) AdvMsg::Instance()->UserLastPositionShow();
                    break;
                case Event::LoadFailed:
                    AdvCallBackMsgName::AddKey(K::onNativeAdLoadFinish);
                    isLoad = false;
                    break;
                // Closing goes through HintNativeAd, which also begins loading the next native
                // advert.
                case Event::Closed: AdvMsg::Instance()->HintNativeAd(); break;
                default: break;
            }
            break;
        // Banner events need no handling, as AdvMsg leaves the banner to the channel bridge.
        case AdvKind::Banner: break;
    }
}

}  // namespace game
