#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace deepisle {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Deep Isle: dig down through island floors, pump oil, sell gems, sail on."};
    cli.set_version_flag("--version", std::string("deepisle ") + DEEPISLE_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window, sound device or renderer");
    cli.add_option("--frames", o.frames, "Quit (saving, as a player would) after N frames")->check(CLI::NonNegativeNumber);
    auto* fps = cli.add_option("--fps", o.fps, "Fixed frame time as a frame rate: headless runs always use it (default 120); given with a window, game time steps by it too")
                    ->check(CLI::Range(1.0, 10000.0));
    cli.add_option("--seed", o.seed, "Seed of the random stream; equal seeds repeat a headless run");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and settings (default: XDG data home)");
    cli.add_option("--content-dir", o.contentDir, "Folder of the game's content (default: the built-in one)");
    cli.add_option("--log-level", o.logLevel, "log, warning, error or off")
        ->check(CLI::IsMember({"log", "info", "warning", "warn", "error", "off"}));
    cli.add_option("--input-script", o.inputScript, "Replay joystick and taps from FILE");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to FILE (PNG)");
    cli.add_flag("--report", o.report, "At exit print one JSON line summing up the run");
    cli.add_flag("--bot", o.bot, "Let the built-in bot play through the joystick");
    std::string window;
    cli.add_option("--window", window, "Window size in pixels as WxH (720x1280 for a portrait phone); remembered for the next run")
        ->check([](const std::string& value) -> std::string {
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(value.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 160 || h < 160 ||
                w > 8192 || h > 8192)
                return "expected WxH with each side from 160 to 8192, such as 720x1280";
            return {};
        });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.fixedFrameTime = fps->count() > 0;
    if (!window.empty()) {
        char x = 0;
        std::sscanf(window.c_str(), "%d%c%d", &o.windowWidth, &x, &o.windowHeight);
    }
    if (o.contentDir.empty()) o.contentDir = DEEPISLE_DEFAULT_CONTENT_DIR;
    return std::nullopt;
}

}  // namespace deepisle
