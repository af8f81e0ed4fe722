#include "app/SceneCatalog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace deepisle {

void RegisterScenes(engine::SceneManager& scenes, const AppOptions& /*options*/) {
    scenes.RegisterScene(0, "Loader", [](engine::Scene& s) { s.CreateObject("Loader"); });
}

}  // namespace deepisle
