#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/RealNameFiller.h"

namespace deepisle {
namespace {

// Far beyond any run (two centuries at 120 frames a second), and far from int64's end.
constexpr int64_t kMaxFrames = 1'000'000'000'000;

// A path option must name something: an empty one would quietly mean "the default place".
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "NOT EMPTY");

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

// "WxH", both plain digits with nothing after: sscanf would take "720x1280junk".
bool ParseWindow(const std::string& value, int& w, int& h) {
    const size_t x = value.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto whole = [](std::string_view digits, int& out) {
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && digits[0] != '-' &&
               digits[0] != '+';
    };
    const std::string_view text(value);
    return whole(text.substr(0, x), w) && whole(text.substr(x + 1), h) && w >= 160 && h >= 160 && w <= 8192 &&
           h <= 8192;
}

// http://127.0.0.1:PORT, the port a whole number from 1 to 65535, and nothing after but a slash.
std::string CheckServicesUrl(const std::string& url) {
    static constexpr std::string_view kPrefix = "http://127.0.0.1:";
    std::string_view port(url);
    if (port.rfind(kPrefix, 0) != 0) return "must be http://127.0.0.1:PORT";
    port.remove_prefix(kPrefix.size());
    if (!port.empty() && port.back() == '/') port.remove_suffix(1);
    int number = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
        return "must be http://127.0.0.1:PORT with a port from 1 to 65535";
    return {};
}

std::string CheckRealName(const std::string& value) {
    std::string name, number;
    if (!RealNameFiller::Split(value, name, number))
        return "expected NAME:NUMBER with a name and an 18-character ID number";
    return {};
}

// The identity from a file, or from standard input for "-", so it never shows in the process list:
// its first line, at most a few hundred bytes read.
std::optional<std::string> ReadRealName(const std::string& path, std::string& why) {
    constexpr size_t kMaxBytes = 512;
    std::string text;
    if (path == "-") {
        std::getline(std::cin, text);
    } else {
        std::ifstream in(path);
        if (!in) {
            why = "cannot read '" + path + "'";
            return std::nullopt;
        }
        std::getline(in, text);
    }
    if (text.size() > kMaxBytes) {
        why = "the first line is longer than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    why = CheckRealName(text);
    if (!why.empty()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
    // --version answers alone: with anything else on the line it is bad usage, not a quiet exit 0.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--version" && argc > 2) {
            std::cerr << "--version: takes nothing else on the command line\n";
            return 2;
        }
    CLI::App cli{"Deep Isle: dig down through island floors, pump oil, sell gems, sail on."};
    cli.set_version_flag("--version", std::string("deepisle ") + DEEPISLE_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window, sound device or renderer");
    cli.add_option("--frames", o.frames, "Quit (saving, as a player would) after N frames")
        ->check(WholeNumber<int64_t>(0, kMaxFrames));
    auto* fps = cli.add_option("--fps", o.fps,
                               "Fixed frame time as a frame rate: headless runs always use it (default 120); given "
                               "with a window, game time steps by it too")
                    ->check(kFrameRate);
    cli.add_option("--seed", o.seed, "Seed of the random stream; equal seeds repeat a headless run")
        ->check(WholeNumber<uint64_t>(0, UINT64_MAX));
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and settings (default: XDG data home)")->check(kNotEmpty);
    cli.add_option("--content-dir", o.contentDir, "Folder of the game's content (default: the built-in one)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--log-level", o.logLevel,
                   "What the console shows: debug, log, warning (the default), error or off; the log file in the data "
                   "folder takes every line")
        ->check(CLI::IsMember({"debug", "log", "info", "warning", "warn", "error", "off"}));
    cli.add_option("--input-script", o.inputScript, "Replay joystick and taps from FILE")->check(CLI::ExistingFile);
    cli.add_option("--record", o.record, "Write this run's joystick and taps to FILE, as an --input-script")
        ->check(kWritableFile);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to FILE (PNG)")->check(kWritableFile);
    cli.add_flag("--report", o.report, "At exit print one JSON line summing up the run");
    cli.add_flag("--bot", o.bot, "Let the built-in bot play through the joystick");
    std::string window;
    cli.add_option("--window", window,
                   "Window size in pixels as WxH (720x1280 for a portrait phone); remembered for the next run")
        ->check([](const std::string& value) -> std::string {
            int w = 0, h = 0;
            if (!ParseWindow(value, w, h)) return "expected WxH with each side from 160 to 8192, such as 720x1280";
            return {};
        });
    cli.add_option("--until-island", o.untilIsland,
                   "With --bot: sail on at every dock and end the run once island N is finished")
        ->check(WholeNumber<int>(1, 1000));
    cli.add_option("--ads", o.ads,
                   "How every advert ends: complete, skip, error or silent (headless default: complete); with --bot "
                   "the bot also taps the panels' rewarded videos")
        ->check(CLI::IsMember({"complete", "skip", "error", "silent"}));
    cli.add_option("--cohort", o.cohort, "The split-test cohort the publisher reports for this player (default: none)");
    cli.add_option("--services", o.services,
                   "Use the local deepisle-services at http://127.0.0.1:PORT (turns the compliance check on)")
        ->check(CheckServicesUrl);
    cli.add_flag("--offline", o.offline, "Behave as a device without network");
    auto* realName =
        cli.add_option("--real-name", o.realName,
                       "NAME:NUMBER (or NAME,NUMBER) typed into the real-name form when it shows (tests, headless "
                       "runs); every local user can read it in the process list, so prefer --real-name-file")
            ->check(CheckRealName);
    std::string realNameFile;
    cli.add_option("--real-name-file", realNameFile,
                   "Like --real-name, read from the first line of FILE, or of standard input for -")
        ->check(kNotEmpty)
        ->excludes(realName);
    // A flag takes no value: "--headless=2" is a mistake, not a yes.
    for (const char* flag : {"--headless", "--report", "--bot", "--offline"})
        cli.get_option(flag)->disable_flag_override();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the run as asked; any bad value is bad usage (2).
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!realNameFile.empty()) {
        std::string why;
        const auto identity = ReadRealName(realNameFile, why);
        if (!identity) {
            std::cerr << "--real-name-file: " << why << "\n";
            return 2;
        }
        o.realName = *identity;
    }
    o.fixedFrameTime = fps->count() > 0;
    if (!window.empty()) ParseWindow(window, o.windowWidth, o.windowHeight);
    if (o.contentDir.empty()) o.contentDir = DEEPISLE_DEFAULT_CONTENT_DIR;
    return std::nullopt;
}

}  // namespace deepisle
