// ContentErrorScreen: what a windowed run shows when its content stopped the start: what went
// wrong, in which file, and that closing the window quits. Run by GameApp in place of the game;
// it opens its own window (the platform's) and runtime, and no store is ever opened.
#pragma once

#include "app/AppOptions.h"
#include "app/ContentCheck.h"

namespace engine {
class Platform;
class Scene;
}  // namespace engine

namespace deepisle {

class ContentErrorScreen {
public:
    // The screen's canvas, title, file and problem texts.
    static void Build(engine::Scene& scene, const ContentError& error);
    // Shows the screen until the window is closed (or --frames have run, writing --screenshot at
    // the last). Returns kContentErrorExit, or 3 when the screenshot could not be written.
    static int Show(const AppOptions& options, const ContentError& error, const engine::Platform& platform);
};

}  // namespace deepisle
