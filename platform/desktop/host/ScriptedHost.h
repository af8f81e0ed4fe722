// ScriptedHost: the stand-in host of tests and headless runs. Every advert ends at once the way
// the run asked (--ads complete|skip|error|silent); its messages reach the game next frame.
#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/host/StandInHost.h"

namespace platform {

class ScriptedHost : public StandInHost {
public:
    explicit ScriptedHost(AdvertEnd end = AdvertEnd::Complete) : end_(end) {}

    void SetAdvertEnd(AdvertEnd end) { end_ = end; }
    AdvertEnd advertEnd() const { return end_; }

    // "complete", "skip", "error" or "silent".
    static std::optional<AdvertEnd> ParseAdvertEnd(std::string_view text);

protected:
    void ShowAdvert(HostAdvert advert) override;

private:
    AdvertEnd end_;
};

}  // namespace platform
