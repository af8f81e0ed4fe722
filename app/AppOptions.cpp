/*
 * Turns the argument list into an AppOptions value and decides whether the run goes on. Each
 * validator answers an empty string for a value it accepts and a message for one it refuses; CLI11
 * raises that message as a ParseError, which ends in an exit code. What cannot be bound straight
 * to a field (whether --fps was typed, the two numbers inside --window, the content folder's
 * default) is settled after the parse has succeeded, so those lines must stay behind it.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <charconv>
#include <cmath>
#include <iostream>

namespace deepisle {
namespace {

// Far beyond any run (two centuries at 120 frames a second), and far from int64's end.
constexpr int64_t kMaxFrames = 1'000'000'000'000;

// A path option must name something: an empty one would quietly mean "the default place".
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); },
    "NOT EMPTY");

// A file the run writes: not empty and not an existing folder.
const CLI::Validator kWritableFile(
    [](std::string& value) {
        std::error_code ec;
        if (value.empty()) return std::string("must not be empty");
        // The error_code overload does not throw: a path that does not exist yet simply gives
        // false, so a new file name is accepted.
        if (std::filesystem::is_directory(value, ec)) return "'" + value + "' is a folder, not a file";
        return std::string();
    },
    "FILE");

// Whole numbers as plain digits: CLI11 would read "1e5" or wrap "-1" for an unsigned seed.
template <class I>
CLI::Validator WholeNumber(I low, I high) {
    // The bounds are captured by value because the validator is kept and called long after this
    // function has returned.
    return CLI::Validator(
        [low, high](std::string& value) {
            I parsed{};
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            // from_chars stops at the first character that does not fit, so the end must be
            // compared too: "12x" parses as 12 but leaves the end at the x, and is refused. Empty
            // text and numbers too large for the type come back in ec.
            if (ec != std::errc() || end != value.data() + value.size())
                return "'" + value + "' is not a whole number in " + std::to_string(low) + ".." + std::to_string(high);
            // from_chars knows only the limits of the type. For 1..1000 in an int, 1001 parses
            // well and is refused here; "-1" for the signed frame count is also stopped here, by
            // the low bound 0.
            if (parsed < low || parsed > high)
                return value + " is outside " + std::to_string(low) + ".." + std::to_string(high);
            return std::string();
        },
        "INT");
}

// A frame rate: finite (NaN passes every range check), 1 to 10000.
const CLI::Validator kFrameRate(
    [](std::string& value) {
        double parsed = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // from_chars accepts "inf" and "nan" without an error, hence the separate test for a
        // finite value. Exponents are fine for a rate: "1e3" is 1000.
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(parsed))
            return "'" + value + "' is not a number";
        if (parsed < 1.0 || parsed > 10000.0) return value + " is outside 1..10000";
        return std::string();
    },
    "FPS");

}  // namespace

// Each option is bound to a field of o, so a field whose option is not typed keeps the default
// from the struct. The caller must test whether a value came back, not whether it is zero: 0 is a
// code to stop with.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Deep Isle: dig down through island floors, pump oil, sell gems, sail on."};
    cli.set_version_flag("--version", std::string("deepisle ") + DEEPISLE_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window, sound device or renderer");
    cli.add_option("--frames", o.frames, "Quit (saving, as a player would) after N frames")
        ->check(WholeNumber<int64_t>(0, kMaxFrames));
    // The option itself is kept, because o.fps alone cannot tell a typed "--fps 120" from the
    // default 120.
    auto* fps = cli.add_option("--fps", o.fps, "Fixed frame time as a frame rate: headless runs always use it (default 120); given with a window, game time steps by it too")
                    ->check(kFrameRate);
    cli.add_option("--seed", o.seed, "Seed of the random stream; equal seeds repeat a headless run")
        ->check(WholeNumber<uint64_t>(0, UINT64_MAX));
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and settings (default: XDG data home)")->check(kNotEmpty);
    cli.add_option("--content-dir", o.contentDir, "Folder of the game's content (default: the built-in one)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--log-level", o.logLevel, "log, warning, error or off")
        ->check(CLI::IsMember({"log", "info", "warning", "warn", "error", "off"}));
    cli.add_option("--input-script", o.inputScript, "Replay joystick and taps from FILE")->check(CLI::ExistingFile);
    cli.add_option("--record", o.record, "Write this run's joystick and taps to FILE, as an --input-script")
        ->check(kWritableFile);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to FILE (PNG)")->check(kWritableFile);
    cli.add_flag("--report", o.report, "At exit print one JSON line summing up the run");
    cli.add_flag("--bot", o.bot, "Let the built-in bot play through the joystick");
    std::string window;
    // Bound to a local string, since the struct holds two numbers. The check below only judges the
    // text; the split into width and height waits until the parse is over.
    cli.add_option("--window", window, "Window size in pixels as WxH (720x1280 for a portrait phone); remembered for the next run")
        ->check([](const std::string& value) -> std::string {
            int w = 0, h = 0;
            char x = 0;
            // All three conversions must succeed before the sizes are looked at: "720x" yields
            // only two and is refused. The letter is read as any character and then compared, so
            // both x and X work.
            if (std::sscanf(value.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 160 || h < 160 ||
                w > 8192 || h > 8192)
                return "expected WxH with each side from 160 to 8192, such as 720x1280";
            return {};
        });
    cli.add_option("--until-island", o.untilIsland, "With --bot: sail on at every dock and end the run once island N is finished")
        ->check(WholeNumber<int>(1, 1000));
    cli.add_option("--ads", o.ads, "How every advert ends: complete, skip, error or silent (headless default: complete); with --bot the bot also taps the panels' rewarded videos")
        ->check(CLI::IsMember({"complete", "skip", "error", "silent"}));
    cli.add_option("--cohort", o.cohort, "The split-test cohort the publisher reports for this player (default: none)");
    cli.add_option("--services", o.services, "Use the local deepisle-services at http://127.0.0.1:PORT (turns the compliance check on)")
        ->check([](const std::string& url) {
            // rfind from position 0 can match only at the very start, which makes it a prefix
            // test.
            return url.rfind("http://127.0.0.1:", 0) == 0 ? std::string() : std::string("must be http://127.0.0.1:PORT");
        });
    cli.add_flag("--offline", o.offline, "Behave as a device without network");
    cli.add_option("--real-name", o.realName, "NAME:NUMBER (or NAME,NUMBER) typed into the real-name form when it shows (tests, headless runs)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the run as asked; any bad value is bad usage (2).
        const int code = cli.exit(e);
        // cli.exit has printed the help, the version or the error by now. It gives 0 for the first
        // two; CLI11's various error codes are folded into 2. Some fields of o may already be
        // written at this point, so o is of no use to a caller that gets a code.
        return code == 0 ? 0 : 2;
    }
    // Counts how often the option was typed, so it means something only after the parse.
    o.fixedFrameTime = fps->count() > 0;
    // The same pattern has already passed the check above, so the result is not tested again.
    // "720x1280" gives 720 and 1280; without the option both sizes stay 0.
    if (!window.empty()) {
        char x = 0;
        std::sscanf(window.c_str(), "%d%c%d", &o.windowWidth, &x, &o.windowHeight);
    }
    if (o.contentDir.empty()) o.contentDir = DEEPISLE_DEFAULT_CONTENT_DIR;
    return std::nullopt;
}

}  // namespace deepisle
