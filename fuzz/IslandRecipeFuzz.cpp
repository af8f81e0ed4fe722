// Fuzz target: an island recipe as an author may write it. Parsing and checking never crash; a
// recipe the checker passes is built into a scene, given a few frames and torn down again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/GameContent.h"
#include "game/flow/SpineParts.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/mining/MiningParts.h"
#include "game/movement/LiftController.h"
#include "game/movement/MovementParts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        game::RegisterIslandParts();
        return true;
    }();
    (void)ready;
    engine::json::Json recipe;
    if (!engine::json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), recipe)) return 0;
    auto store = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Bind(store.get());
    {
        engine::Runtime runtime;
        const bool sound = game::IslandBuilder::Check(recipe).empty();
        if (sound) {
            engine::Scene& scene = runtime.scenes().CreateScene("Level_1");
            runtime.scenes().SetActiveScene(scene);
            {
                engine::Runtime::BuildScope scope;
                game::IslandBuilder::Build(scene, recipe);
            }
            for (int frame = 0; frame < 3; ++frame) runtime.Tick(1.0f / 60.0f);
        }
        runtime.Quit();
    }
    game::LiftController::ResetLevel();
    engine::Prefs::Bind(nullptr);
    return 0;
}
