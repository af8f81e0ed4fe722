// DesktopHost: the phone host of the window build. Its adverts are drawn on the game's screen by a
// DesktopAdView: the banner and the native card in their places, and modal panels for rewarded
// videos (Watch or Skip) and interstitials (Close) that pause play while they are up. Every
// advert that opens ends with exactly one answer. Owned by the host bridge.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "platform/desktop/host/StandInHost.h"

namespace platform {

class DesktopAdView;

class DesktopHost : public platform::StandInHost, public std::enable_shared_from_this<DesktopHost> {
public:
    // The view's side of a modal advert: its opening and ending messages go to the game.
    void AdvertOpened(platform::HostAdvert advert);
    void EndAdvert(platform::HostAdvert advert, platform::AdvertEnd end);
    // The view on screen, made on first use in the scene that survives loads.
    DesktopAdView& View();

protected:
    void ShowAdvert(platform::HostAdvert advert) override;

private:
    engine::Ref<DesktopAdView> view_;
};

}  // namespace platform
