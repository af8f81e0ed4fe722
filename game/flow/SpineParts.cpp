#include "game/flow/SpineParts.h"

#include "engine/core/GameObject.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelSpawner.h"
#include "game/level/IslandParts.h"
#include "game/mining/LevelController.h"

namespace game {

void RegisterSpineParts() {
    IslandParts::Register(
        "spine", 0,
        [](IslandBuildContext& context, const engine::json::Json&) {
            engine::GameObject& settings = context.scene.CreateObject("GameSettings");
            settings.AddComponent<GameSettings>().data = GameContent::Balance();
            // The island scenes' cohort flags are authored as data; a cohort's variant may change them.
            settings.AddComponent<ABSettings>().ApplyAuthored();
            context.scene.CreateObject("InventoryController").AddComponent<InventoryController>();
            engine::GameObject& spawnerObject = context.scene.CreateObject("LevelSpawner");
            LevelSpawner& spawner = spawnerObject.AddComponent<LevelSpawner>();
            engine::GameObject& controllerObject = context.scene.CreateObject("GameController");
            controllerObject.AddComponent<GameController>().spawner = engine::Ref<LevelSpawner>(spawner);
            context.anchors["LevelSpawner"] = &spawnerObject;
            context.anchors["GameController"] = &controllerObject;
        },
        {}, true);
    // Once the level root exists, the spawner knows its level.
    IslandParts::Register(
        "spineLinks", 150,
        [](IslandBuildContext& context, const engine::json::Json&) {
            auto it = context.anchors.find("LevelSpawner");
            if (it == context.anchors.end() || !context.levelRoot) return;
            if (auto* spawner = it->second->GetComponent<LevelSpawner>())
                spawner->currentLevel =
                    engine::Ref<LevelController>(context.levelRoot->GetComponent<LevelController>());
        },
        {}, true);
}

}  // namespace game
