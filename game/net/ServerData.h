// ServerData: the current server switches, a default record until the anti-addiction server has
// answered. Set by the anti-addiction check and the interstitial placement choice; main loop only.
#pragma once

#include "game/net/UAServerData.h"

namespace game {

class ServerData {
public:
    static const UAServerData& data() { return data_; }
    static void SetData(const UAServerData& record);
    static void Reset() { data_ = UAServerData(); }

private:
    static inline UAServerData data_;
};

}  // namespace game
