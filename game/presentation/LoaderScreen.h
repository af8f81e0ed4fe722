// LoaderScreen: what the loader scene (build index 0) shows while the first island loads: the
// game's title over a picture of an island at sea, the progress bar and its "{0}%" figure, at the
// game screen's scale; on a wide screen the picture stands beside the title and the bar.
// Built once when the loader scene is created.
#pragma once

#include "engine/core/Scene.h"

namespace game {

void BuildLoaderScreen(engine::Scene& scene);

}  // namespace game
