#include "game/flow/AsyncLevelLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "game/ads/CrossPromoManager.h"
#include "game/flow/LevelSpawner.h"

namespace game {

void AsyncLevelLoader::Start() {
    if (engine::RectTransform* bar = progress.Get()) {
        // A sizeDelta.x of 0 or less cannot serve as the full width, so the laid-out width is
        // used.
        defaultWidth = bar->sizeDelta.x > 0.0f ? bar->sizeDelta.x : bar->rectSize().x;
        defaultRightOffset = bar->offsetMax().x;
    }
    Show(0.0f);
    StartCoroutine(LoadLevel(), "LoadLevel");
}

void AsyncLevelLoader::Show(float p) {
    shownProgress = p;
    const int percent = static_cast<int>(std::floor(p * 100.0f));
    if (engine::Text* t = text.Get()) t->text = engine::Localization::Format("{0}%", std::to_string(percent));
    if (engine::RectTransform* bar = progress.Get()) {
        const glm::vec2 min = bar->offsetMin();
        glm::vec2 max = bar->offsetMax();
        // Only the right edge moves: with width 400, right offset 0 and p = 0.25 it sits at -300,
        // leaving 100 visible.
        max.x = defaultRightOffset - defaultWidth * (1.0f - p);
        bar->SetOffsets(min, max);
    }
}

engine::Routine AsyncLevelLoader::LoadLevel() {
    co_await engine::NextFrame{};
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    const int island = LevelSpawner::GetIndexSpawnLevel();
    auto load = scenes.LoadSceneAsync(island, engine::LoadSceneMode::Additive);
    float p = 0.0f;
    while (!load->isDone()) {
        if (load->progress() < 0.9f) {
            p = std::min(p + engine::Time::unscaledDeltaTime(), 0.9f);
            engine::Log::Info("Load async {}", static_cast<int>(std::floor(p * 100.0f)));
            Show(p);
        }
        co_await engine::NextFrame{};
    }
    while (p < 1.0f) {
        p = std::min(p + engine::Time::unscaledDeltaTime(), 1.0f);
        Show(p);
        co_await engine::NextFrame{};
    }
    Show(1.0f);
    co_await engine::WaitRealSeconds{1.0f};
    // The island takes over: it becomes the active scene and the loader goes.
    engine::Scene& loader = gameObject().scene();
    for (engine::Scene* s : scenes.LoadedScenes())
        if (s != &loader && s != &scenes.Survivors()) {
            scenes.SetActiveScene(*s);
            break;
        }
    CrossPromoManager::Initialize();
    if (engine::GameObject* visible = all.Get()) visible->SetActive(false);
    scenes.UnloadSceneAsync(loader);
}

}  // namespace game
