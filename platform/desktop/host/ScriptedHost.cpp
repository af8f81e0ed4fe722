#include "platform/desktop/host/ScriptedHost.h"

namespace platform {

std::optional<AdvertEnd> ScriptedHost::ParseAdvertEnd(std::string_view text) {
    if (text == "complete") return AdvertEnd::Complete;
    if (text == "skip") return AdvertEnd::Skip;
    if (text == "error") return AdvertEnd::Error;
    if (text == "silent") return AdvertEnd::Silent;
    return std::nullopt;
}

void ScriptedHost::ShowAdvert(HostAdvert advert) {
    switch (end_) {
        case AdvertEnd::Silent: return;
        case AdvertEnd::Error: Send(EndingMessages(advert, AdvertEnd::Error)); return;
        case AdvertEnd::Complete:
        case AdvertEnd::Skip:
            Send(OpeningMessages(advert));
            Send(EndingMessages(advert, end_));
            return;
    }
}

}  // namespace platform
