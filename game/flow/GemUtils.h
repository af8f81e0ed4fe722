// GemUtils: one gem kind: its money value (before the island factor) and its look.
#pragma once

#include "game/flow/SettingsMaterial.h"

#include <cstdint>

namespace game {

struct GemUtils {
    int32_t Cost = 0;
    SettingsMaterial Material;
};

}  // namespace game
