// SceneCatalog: the scenes of the build by index (0 the loader, 1..10 the islands).
// Filled once at start-up by GameApp.
#pragma once

#include "app/AppOptions.h"

namespace engine {
class SceneManager;
}

namespace deepisle {

void RegisterScenes(engine::SceneManager& scenes, const AppOptions& options);

}  // namespace deepisle
