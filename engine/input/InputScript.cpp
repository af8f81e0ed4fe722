#include "engine/input/InputScript.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Splits on runs of blanks, so repeated or trailing separators yield no empty fields. Carriage
// return counts as a blank, which lets files with CRLF line ends parse the same as LF ones.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Accepts the field only if from_chars consumes all of it: "0.5x" fails on the leftover character.
// The finiteness test is needed because from_chars also accepts "inf" and "nan".
std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads one number in [low, high]; on failure describes the problem in `what`.
std::optional<float> Ranged(std::string_view text, const char* name, double low, double high, std::string& what) {
    const auto value = Number(text);
    if (!value) {
        what = fmt::format("{} '{}' is not a number", name, Log::Cut(text));
        return std::nullopt;
    }
    if (*value < low || *value > high) {
        what = fmt::format("{} {} is outside {}..{}", name, Log::Cut(text), low, high);
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    int lineNumber = 0;
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.empty()) continue;

        std::string what;
        InputScriptEvent event;
        event.line = lineNumber;
        const auto time = Number(fields[0]);
        if (!time) {
            what = fmt::format("time '{}' is not a number", Log::Cut(fields[0]));
        } else if (*time < 0.0) {
            what = fmt::format("time {} is negative", Log::Cut(fields[0]));
        } else if (!script.events_.empty() && *time < script.events_.back().time) {
            what = fmt::format("time {} is before the previous event's time {}", Log::Cut(fields[0]),
                               script.events_.back().time);
        } else if (fields.size() >= 2 && fields[1] == "tap") {
            event.type = InputScriptEvent::Type::Tap;
            if (fields.size() != 4) {
                what = fmt::format("expected '<seconds> tap <x> <y>', got {} fields", fields.size());
            } else if (const auto x = Ranged(fields[2], "tap x", 0.0, 1.0, what)) {
                if (const auto y = Ranged(fields[3], "tap y", 0.0, 1.0, what)) {
                    event.x = *x;
                    event.y = *y;
                }
            }
        } else if (fields.size() != 3) {
            what = fmt::format("expected '<seconds> <horizontal> <vertical>' or '<seconds> tap <x> <y>', got {} fields",
                               fields.size());
        } else if (const auto h = Ranged(fields[1], "horizontal", -1.0, 1.0, what)) {
            if (const auto v = Ranged(fields[2], "vertical", -1.0, 1.0, what)) {
                event.x = *h;
                event.y = *v;
            }
        }
        if (!what.empty()) {
            if (error) *error = fmt::format("input script line {}: {}", lineNumber, what);
            return std::nullopt;
        }
        event.time = *time;
        script.events_.push_back(event);
    }
    if (error) error->clear();
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = fmt::format("input script: cannot read '{}'", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        if (error) *error = fmt::format("input script: cannot read '{}'", path);
        return std::nullopt;
    }
    return Parse(text.str(), error);
}

}  // namespace engine
