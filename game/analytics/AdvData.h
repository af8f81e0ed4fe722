// AdvData: the advert counters of this device and the time of its first advert record, kept in
// the preferences store (plain object; main loop).
#pragma once

#include <cstdint>

#include "engine/core/WallClock.h"

namespace game {

class AdvData {
public:
    // Stores `now` as the first time unless a first time is already stored.
    explicit AdvData(const engine::DateTime& now);

    // A missing or unreadable first time is logged and read as now.
    engine::DateTime FirstTime() const;
    int32_t RvNum() const;
    void SetRvNum(int32_t value);
    int32_t IvNum() const;
    void SetIvNum(int32_t value);
    int32_t NvNum() const;
    void SetNvNum(int32_t value);
};

}  // namespace game
