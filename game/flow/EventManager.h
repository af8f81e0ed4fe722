// EventManager: the game-wide event bus. Static slots, emptied at every level end so that no
// handler of a closing scene survives into the next.
#pragma once

#include <string>

#include "game/flow/Action.h"

namespace game {

class OilPumpTrigger;

class EventManager {
public:
    static inline Action<> OnStartGame;
    static inline Action<OilPumpTrigger*> OnEnterPumpTrigger;
    static inline Action<> OnExitPumpTrigger;
    static inline Action<bool> OnTeleportInteractable;
    static inline Action<bool> GroundColliderActive;
    static inline Action<> OnFirstTakeTeleport;
    static inline Action<> OnFirstTakeSpeed;
    static inline Action<> OnFirstTakePower;
    static inline Action<const std::string&> ShowDialogMessage;

    static void ClearAllActions() {
        OnStartGame.Clear();
        OnEnterPumpTrigger.Clear();
        OnExitPumpTrigger.Clear();
        OnTeleportInteractable.Clear();
        GroundColliderActive.Clear();
        OnFirstTakeTeleport.Clear();
        OnFirstTakeSpeed.Clear();
        OnFirstTakePower.Clear();
        ShowDialogMessage.Clear();
    }
};

}  // namespace game
