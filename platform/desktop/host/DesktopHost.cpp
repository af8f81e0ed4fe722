#include "platform/desktop/host/DesktopHost.h"

#include "engine/core/Runtime.h"
#include "platform/desktop/host/DesktopAdView.h"

namespace platform {

DesktopAdView& DesktopHost::View() {
    if (DesktopAdView* view = view_.Get()) return *view;
    DesktopAdView& view = DesktopAdView::Create(engine::Runtime::Current().scenes().Survivors(), weak_from_this());
    view_ = engine::Ref<DesktopAdView>(view);
    return view;
}

void DesktopHost::ShowAdvert(platform::HostAdvert advert) {
    using platform::HostAdvert;
    switch (advert) {
        case HostAdvert::Banner:
        case HostAdvert::ChannelBanner:
        case HostAdvert::Native:
        case HostAdvert::NativeFeed:
            // Drawn in place from the host's state; nothing to answer.
            Send(OpeningMessages(advert));
            View();
            return;
        case HostAdvert::RewardedVideo:
            // No fill while another advert is on screen: the video could not start before the
            // game gives up waiting, and a reward watched after that would go unpaid.
            if (View().ModalUp()) {
                Send(EndingMessages(advert, platform::AdvertEnd::Error));
                return;
            }
            View().Open(advert);
            return;
        case HostAdvert::Interstitial:
        case HostAdvert::HalfInterstitial:
        case HostAdvert::NativeInterstitial:
            // Its opening messages go when it is on screen: a modal may wait for the one before.
            View().Open(advert);
            return;
    }
}

void DesktopHost::AdvertOpened(platform::HostAdvert advert) { Send(OpeningMessages(advert)); }

void DesktopHost::EndAdvert(platform::HostAdvert advert, platform::AdvertEnd end) { Send(EndingMessages(advert, end)); }

}  // namespace platform
