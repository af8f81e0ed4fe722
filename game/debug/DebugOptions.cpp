/*
 * Moves the player on by finding the first dock trigger in the scene and calling its click
 * handler, so the jump takes the same route as a press of its button.
 */
#include "game/debug/DebugOptions.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/flow/NextLevelTrigger.h"

namespace game {

DebugOptions& DebugOptions::Current() {
    static DebugOptions current;
    return current;
}

bool DebugOptions::GoToNextLevel() {
    NextLevelTrigger* dock = engine::Runtime::FindFirst<NextLevelTrigger>();
    if (!dock) {
        engine::Log::Warning("DebugOptions: the scene has no dock; GoToNextLevel does nothing");
        return false;
    }
    dock->OnClickButton();
    return true;
}

}  // namespace game
