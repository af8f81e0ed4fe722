// DrawnFrames: an in-process window run of a test, and which of its frames are drawn. Only the
// frames its checks look at are drawn, with the two before them, so that what a check reads from
// the last drawn frame (a text's lines, a grabbed picture) is there; the frames between are
// stepped alike without the cost of drawing them (the way a screenshot run steps to its last frame).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "app/AppOptions.h"
#include "app/GameApp.h"

namespace drawn_frames {

// `at`: the test's hooks by frame, each run before its frame.
inline bool Looked(const std::map<int64_t, std::function<void()>>& at, int64_t frame) {
    const auto next = at.lower_bound(frame);
    return next != at.end() && next->first <= frame + 2;
}

// What a window run of a test is told: game time stepped at a fixed 60 frames a second from seed 3,
// saves in `dir`, `inputScript` (a path, or empty for none).
struct WindowRun {
    std::filesystem::path dir;
    int64_t frames = 0;
    glm::ivec2 size{720, 1280};
    std::string logLevel = "error";
    std::string inputScript;
    bool drawEveryFrame = false;
};

// Runs the window build in the test's own process, `at[frame]` before that frame pumps its events,
// drawing only the frames `at` looks at unless `drawEveryFrame`; the app's exit code.
inline int RunWindow(const WindowRun& run, const std::map<int64_t, std::function<void()>>& at) {
    deepisle::AppOptions options;
    options.frames = run.frames;
    options.fps = 60;
    options.fixedFrameTime = true;
    options.seed = 3;
    options.dataDir = run.dir.string();
    options.contentDir = DEEPISLE_CONTENT_DIR;
    options.logLevel = run.logLevel;
    options.windowWidth = run.size.x;
    options.windowHeight = run.size.y;
    options.inputScript = run.inputScript;
    deepisle::GameApp app(options);
    app.SetFrameHook([&at](int64_t frame) {
        if (auto it = at.find(frame); it != at.end()) it->second();
    });
    if (!run.drawEveryFrame) app.SetDrawnFrames([&at](int64_t frame) { return Looked(at, frame); });
    return app.Run();
}

}  // namespace drawn_frames
