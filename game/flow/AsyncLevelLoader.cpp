#include "game/flow/AsyncLevelLoader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/flow/LevelSpawner.h"

namespace game {

void AsyncLevelLoader::Start() {
    Show(0.0f);
    StartCoroutine(LoadLevel(), "LoadLevel");
}

void AsyncLevelLoader::Show(float p) {
    shownProgress = p;
    text = fmt::format("{}%", static_cast<int>(std::floor(p * 100.0f)));
}

engine::Routine AsyncLevelLoader::LoadLevel() {
    co_await engine::NextFrame{};
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    auto load = scenes.LoadSceneAsync(LevelSpawner::GetIndexSpawnLevel(), engine::LoadSceneMode::Additive);
    float p = 0.0f;
    while (!load->isDone()) {
        if (load->progress() < 0.9f) {
            p = std::min(p + engine::Time::deltaTime(), 0.9f);
            engine::Log::Info("Load async {}", static_cast<int>(std::floor(p * 100.0f)));
            Show(p);
        }
        co_await engine::NextFrame{};
    }
    while (p < 1.0f) {
        p = std::min(p + engine::Time::deltaTime(), 1.0f);
        Show(p);
        co_await engine::NextFrame{};
    }
    Show(1.0f);
    co_await engine::WaitSeconds{1.0f};
    // The island takes over: it becomes the active scene and the loader goes.
    engine::Scene& loader = gameObject().scene();
    for (engine::Scene* s : scenes.LoadedScenes())
        if (s != &loader && s != &scenes.Survivors()) {
            scenes.SetActiveScene(*s);
            break;
        }
    scenes.UnloadSceneAsync(loader);
}

}  // namespace game
