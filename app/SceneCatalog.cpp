#include "app/SceneCatalog.h"

#include "app/ContentCheck.h"

#include <filesystem>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/flow/AsyncLevelLoader.h"
#include "game/presentation/LoaderScreen.h"
#if DEEPISLE_DEBUG_TOOLS
#include "game/debug/DebugParts.h"
#endif
#include "game/flow/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelSpawner.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"

namespace deepisle {
namespace {

// The recipes the start-up check found sound; a run without that check (the tests' scenes) reads
// and checks each island's own file once. An island never plays another island's recipe: its
// saved state would be matched to the wrong layout.
const engine::json::Json* RecipeFor(int buildIndex) {
    if (const engine::json::Json* checked = CheckedRecipe(buildIndex)) return checked;
    static std::map<int, std::shared_ptr<engine::json::Json>> cache;
    auto it = cache.find(buildIndex);
    if (it != cache.end()) return it->second.get();
    auto recipe = std::make_shared<engine::json::Json>();
    std::string error;
    const auto own = IslandRecipePath(game::GameContent::Directory(), buildIndex);
    if (!game::IslandBuilder::LoadRecipe(own, *recipe, &error)) {
        engine::Log::Error("Island {} cannot be built: {}", buildIndex, error);
        recipe.reset();
    } else if (const auto problems = game::IslandBuilder::Check(*recipe); !problems.empty()) {
        for (const auto& problem : problems) engine::Log::Error("Island {} recipe: {}", buildIndex, problem);
        recipe.reset();  // never built
    }
    cache[buildIndex] = recipe;
    return recipe.get();
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes, const AppOptions& options) {
    game::GameContent::SetDirectory(options.contentDir);
    game::RegisterIslandParts();

    scenes.RegisterScene(0, "Loader", [](engine::Scene& s) {
        game::BuildLoaderScreen(s);
#if DEEPISLE_DEBUG_TOOLS
        game::StartDebugOverlay();
#endif
    });
    for (int index = 1; index <= game::LevelSpawner::CountLevels(); ++index) {
        scenes.RegisterScene(index, fmt::format("Level_{}", index), [index](engine::Scene& s) {
            if (const engine::json::Json* recipe = RecipeFor(index)) game::IslandBuilder::Build(s, *recipe);
        });
    }
}

}  // namespace deepisle
