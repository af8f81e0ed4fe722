// StagingParts: the staging controls of a debug-tools build on every island: the tool set-up the
// scene shows (`CreatievsToolsSettings`), the five-levels pick jump (`CreatievsPickUpgrader`) and
// the pump-and-balloon look (`CreatievsBalonUpgrader`), pressed from the debug menu. A release
// build has none of them.
#pragma once

#if DEEPISLE_DEBUG_TOOLS

#include "engine/json/Json.h"
#include "game/level/IslandParts.h"

namespace game {

class StagingParts {
public:
    static void Register();
    // The debug menu's two staging buttons; each does nothing on a scene without its control.
    static void UpgradePick();
    static void ShowBalonLook();

private:
    static void Build(IslandBuildContext& context, const engine::json::Json& section);
};

}  // namespace game

#endif
