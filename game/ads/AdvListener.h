// AdvListener: the mediation SDK's listener for one advert kind. Its callbacks may arrive on any
// thread; each is posted whole to the main-loop queue and only there marks its event key, clears
// the loading flags and sends its attribution event. Owned by its advert wrapper.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "game/ads/IMediationSdk.h"

namespace game {

class MainThreadCallTools;

class AdvListener : public IMediationListener, public std::enable_shared_from_this<AdvListener> {
public:
    // Made on the main loop, which it posts to.
    explicit AdvListener(AdvKind kind);

    AdvKind kind;
    // Interstitial and rewarded: a load is in progress.
    bool IsLoadOn = false;
    // Native: a load is in progress; show as soon as loaded; that behaviour is switched on.
    bool isLoad = false;
    bool isLoadFinishShow = false;
    bool isLoadFinishShowOnOff = false;

    void OnLoaded(const std::string& placement) override;
    void OnLoadFailed(const std::string& placement, const std::string& error) override;
    void OnShown(const std::string& placement) override;
    void OnClicked(const std::string& placement) override;
    void OnClosed(const std::string& placement) override;
    void OnPlayFailed(const std::string& placement) override;

private:
    enum class Event { Loaded, LoadFailed, Shown, Clicked, Closed, PlayFailed };
    void Post(Event event);
    void Apply(Event event);
    MainThreadCallTools* queue_;
};

}  // namespace game
