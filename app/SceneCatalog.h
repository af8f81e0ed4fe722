// SceneCatalog: the scenes of the build by index (0 the loader, then one for each island of the content).
// Filled once at start-up by GameApp.
#pragma once

#include "app/AppOptions.h"

namespace engine {
class SceneManager;
}

namespace deepisle {

void RegisterScenes(engine::SceneManager& scenes, const AppOptions& options);

}  // namespace deepisle
