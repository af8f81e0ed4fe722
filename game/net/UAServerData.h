// UAServerData: the anti-addiction server's switch record (verification, play-time limit, the two
// advert switches). Read from its answer, bare or inside the {"code", "data"} envelope.
#pragma once

#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace game {

struct UAServerData {
    std::string app;
    bool authentication = true;
    bool anti_addiction = true;
    bool half_screen_advert = true;
    bool full_screen_advert = false;

    // Nothing when the answer is no switch record (not JSON, an envelope with a non-zero code).
    static std::optional<UAServerData> FromAnswer(const engine::json::Json& answer);
    engine::json::Json ToJson() const;
};

}  // namespace game
