// AdvCallBackMsgName: the SDK event keys that have fired and wait for dispatch. Main loop only:
// the SDK's callbacks reach it through the main-loop queue.
#pragma once

#include <algorithm>
#include <vector>

#include "game/ads/AdCallBackEnum.h"

namespace game {

class AdvCallBackMsgName {
public:
    static inline std::vector<AdCallBackEnum> callBackList;
    // Marks a key as fired, once.
    static void AddKey(AdCallBackEnum key) {
        if (std::find(callBackList.begin(), callBackList.end(), key) == callBackList.end()) callBackList.push_back(key);
    }
};

}  // namespace game
