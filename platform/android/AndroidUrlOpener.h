// AndroidUrlOpener: opens a page in the phone's browser through the host: a view intent for the
// parsed address, started from the player class's current activity. Only pages the engine deems
// openable (https with a host) are handed on. Main loop only.
#pragma once

#include "engine/web/UrlOpener.h"

namespace platform {

class AndroidUrlOpener : public engine::UrlOpener {
public:
    static constexpr const char* kViewAction = "android.intent.action.VIEW";

    // True when the activity was asked to start the intent.
    bool Open(const std::string& url) override;
};

}  // namespace platform
