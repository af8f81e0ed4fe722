// AppOptions: what the command line asked of a run of the game.
// Parsed once in main(); read by GameApp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace deepisle {

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;          // stop after this many frames through the quit path; -1 runs on
    double fps = 120.0;           // frame rate of headless runs (fixed frame time)
    bool fixedFrameTime = false;  // --fps given: window runs step that fixed time too (repeatable tests)
    uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    std::string logLevel = "warning";  // the console's; the log file takes every line
    std::string inputScript;
    std::string record;  // write the live joystick and taps here as an input script
    std::string screenshot;
    bool report = false;
    bool bot = false;
    int windowWidth = 0;  // --window WxH; 0 = the size remembered from the last run (or the default)
    int windowHeight = 0;
    int untilIsland = 0;  // with the bot: end the run once this island is finished (0: play on)
    std::string ads;  // how the stand-in host ends adverts: complete, skip, error, silent (empty: the build's default)
    std::string cohort;    // the publisher's cohort for this player (empty: none)
    std::string services;  // http://127.0.0.1:PORT of a local deepisle-services
    bool offline = false;  // behave as a device without network
    std::string realName;  // "NAME,NUMBER": fill the real-name form with it when it shows
};

// Parses argv. Returns the exit code to stop with (0 after --help/--version, 2 on bad usage, with one
// line naming the option and the value), or nothing when the run should go on.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

}  // namespace deepisle
