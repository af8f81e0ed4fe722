#include "app/SceneCatalog.h"

#include <filesystem>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdsParts.h"
#include "game/flow/AsyncLevelLoader.h"
#include "game/presentation/LoaderScreen.h"
#if DEEPISLE_DEBUG_TOOLS
#include "game/debug/DebugParts.h"
#endif
#include "game/flow/GameContent.h"
#include "game/flow/GameSettings.h"
#include "game/economy/EconomyParts.h"
#include "game/flow/SpineParts.h"
#include "game/flow/VoyageParts.h"
#include "game/economy/IdleIncomeParts.h"
#include "game/level/IslandBuilder.h"
#include "game/flow/GameController.h"
#include "game/mining/MiningParts.h"
#include "game/movement/MovementParts.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"
#include "game/presentation/PresentationParts.h"

namespace deepisle {
namespace {

// Island recipes are read once per run. An island whose recipe is not authored yet plays the
// first island's recipe, so the chain of islands never dead-ends.
const engine::json::Json* RecipeFor(int buildIndex) {
    static std::map<int, std::shared_ptr<engine::json::Json>> cache;
    auto it = cache.find(buildIndex);
    if (it != cache.end()) return it->second.get();
    const auto dir = game::GameContent::Directory() / "islands";
    auto recipe = std::make_shared<engine::json::Json>();
    std::string error;
    const auto own = dir / fmt::format("island_{:02}.json", buildIndex);
    // Read, never looked for on disk: a phone's islands sit in its package.
    bool ok = game::IslandBuilder::LoadRecipe(own, *recipe, &error);
    if (ok && buildIndex != 1) {
        // A recipe with problems is never built; a later island then plays island 1's, so the chain
        // of islands never dead-ends (island 1 itself was checked before the start).
        const auto problems = game::IslandBuilder::Check(*recipe);
        for (const auto& problem : problems) engine::Log::Error("Island {} recipe: {}", buildIndex, problem);
        ok = problems.empty();
    }
    if (!ok) {
        if (buildIndex != 1) engine::Log::Warning("Island {} has no sound recipe of its own; it plays island 1's", buildIndex);
        ok = game::IslandBuilder::LoadRecipe(dir / "island_01.json", *recipe, &error);
    }
    if (!ok) {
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

void RegisterIslandParts() {
    game::RegisterSpineParts();
    game::RegisterMiningParts();
    game::RegisterMovementParts();
    game::RegisterPresentationParts();
#if DEEPISLE_DEBUG_TOOLS
    game::RegisterDebugParts();
#endif
    game::RegisterAdsParts();
    game::RegisterVoyageParts();
    game::RegisterIdleIncomeParts();
    game::RegisterEconomyParts();
}

void RegisterScenes(engine::SceneManager& scenes, const AppOptions& options) {
    game::GameContent::SetDirectory(options.contentDir);
    RegisterIslandParts();

    scenes.RegisterScene(0, "Loader", [](engine::Scene& s) {
        game::BuildLoaderScreen(s);
#if DEEPISLE_DEBUG_TOOLS
        game::StartDebugOverlay();
#endif
    });
    for (int index = 1; index <= 10; ++index) {
        scenes.RegisterScene(index, fmt::format("Level_{}", index), [index](engine::Scene& s) {
            if (const engine::json::Json* recipe = RecipeFor(index)) game::IslandBuilder::Build(s, *recipe);
        });
    }
}

}  // namespace deepisle
