// LoaderScreen: what the loader scene shows while the island loads: the game's title over the sea,
// a progress bar with its figure and the loading label. Built with the loader scene; its per-frame
// step copies the loader's progress into the bar.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/AsyncLevelLoader.h"

namespace game {

class LoaderScreen : public engine::Behaviour {
public:
    engine::Ref<AsyncLevelLoader> loader;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> figure;

    void Update() override;

    // The loader's canvas, watching `loader`.
    static LoaderScreen& Build(engine::Scene& scene, AsyncLevelLoader& loader);
};

}  // namespace game
