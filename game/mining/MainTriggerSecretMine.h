// MainTriggerSecretMine: a passage entrance in the level's wall, on the background that is shown;
// it belongs to the level floor nearest to it, whose ground the secret floor behind it takes.
#pragma once

#include "game/mining/TriggerSecretMine.h"

namespace game {

class MainTriggerSecretMine : public TriggerSecretMine {
public:
    int FloorNumber = 0;
};

}  // namespace game
