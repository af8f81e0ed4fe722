#include "engine/json/Json.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace engine::json {
namespace {

// Past this many warnings in one read or write only a count is logged.
constexpr int kLoggedWarnings = 5;

// Largest double that still rounds to a finite float (FLT_MAX plus half an ulp, exclusive).
constexpr double kFloatLimit = 3.4028235677973366e38;

}  // namespace

Json FloatNumber(float value) {
    if (!std::isfinite(value)) return Json(0.0);
    // The JSON number is a double; pick the double that prints as the float's shortest digits, so
    // 0.1f goes out as 0.1 rather than 0.10000000149011612.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto parsed = std::from_chars(buffer, written.ptr, shortest);
    // Comparing bits rather than values also tells -0.0 from 0.0, which compare equal as floats.
    if (written.ec != std::errc() || parsed.ec != std::errc() ||
        std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) != std::bit_cast<std::uint32_t>(value)) {
        // Never seen, but if the double rounding ever disagreed, the exact widening still reads back.
        shortest = static_cast<double>(value);
    }
    return Json(shortest);
}

Json DoubleNumber(double value) { return Json(std::isfinite(value) ? value : 0.0); }

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool Parse(std::string_view text, Json& out, std::string* error) {
    try {
        // The assignment happens only after parsing has succeeded, so a parse exception leaves out
        // as it was.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        detail::SetError(error, e.what());
        return false;
    }
}

int NestingDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > stopAbove) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool ParseBounded(std::string_view text, Json& out, size_t maxBytes, int maxDepth, std::string* error) {
    if (text.size() > maxBytes) {
        detail::SetError(error, "text of " + std::to_string(text.size()) + " bytes is over the " +
                                    std::to_string(maxBytes) + "-byte limit");
        return false;
    }
    if (NestingDepth(text, maxDepth) > maxDepth) {
        detail::SetError(error, "nested deeper than " + std::to_string(maxDepth) + " levels");
        return false;
    }
    return Parse(text, out, error);
}

bool ReadFile(const std::filesystem::path& path, Json& out, std::string* error) {
    std::string text;
    std::string readError;
    if (!FileReader::Current().Read(path, text, &readError)) {
        detail::SetError(error, readError);
        return false;
    }
    std::string parseError;
    if (!Parse(text, out, &parseError)) {
        detail::SetError(error, "'" + path.string() + "': " + parseError);
        return false;
    }
    return true;
}

namespace detail {

// Builds the text from the root down by recursion: key "items", then index 2, then key "x" gives
// "items[2].x".
std::string Path::ToString() const {
    if (parent == nullptr && !isIndex && key.empty()) return "(top)";
    std::string text = parent != nullptr ? parent->ToString() : std::string();
    // A nameless root adds nothing to its children's text.
    if (text == "(top)") text.clear();
    if (isIndex) return text + "[" + std::to_string(index) + "]";
    return text.empty() ? std::string(key) : text + "." + std::string(key);
}

Context::~Context() {
    // With 8 warnings, Warn logs the first 5 and this reports 3 more. Sink entries aren't counted,
    // so a read with a sink logs nothing here.
    if (warnings_ > kLoggedWarnings) {
        Log::Warning("json: {} more warnings while {}", warnings_ - kLoggedWarnings, action_);
    }
}

void Context::Warn(const Path* path, std::string_view what) {
    if (path == nullptr) {
        topError_ = std::string(what);
        return;
    }
    if (sink_ != nullptr) {
        sink_->push_back(path->ToString() + ": " + std::string(what));
        return;
    }
    ++warnings_;
    // Counting goes on past the cap for the destructor's total, while the path text is no longer
    // built.
    if (warnings_ > kLoggedWarnings) return;
    const std::string where = path->ToString();
    const bool reading = action_ == "reading";
    Log::Warning("json: {} member '{}': {}{}", action_, where, what, reading ? "; keeping the default" : "");
}

std::string_view KindName(const Json& json) {
    if (json.is_number()) return "a number";
    if (json.is_string()) return "a string";
    if (json.is_boolean()) return "a flag";
    if (json.is_array()) return "an array";
    if (json.is_object()) return "an object";
    if (json.is_null()) return "null";
    return "something else";
}

Json WriteFloat(float value, const Path* path, Context& context) {
    // The warning is raised here because FloatNumber replaces the value silently.
    if (!std::isfinite(value)) context.Warn(path, "not a finite number, written as 0");
    return FloatNumber(value);
}

Json WriteDouble(double value, const Path* path, Context& context) {
    if (!std::isfinite(value)) context.Warn(path, "not a finite number, written as 0");
    return DoubleNumber(value);
}

bool ReadFloat(const Json& json, float& out, const Path* path, Context& context) {
    double value = 0.0;
    if (!ReadDouble(json, value, path, context)) return false;
    // Checked before the cast, since a double beyond float range has no defined conversion. Values
    // slightly above FLT_MAX still pass and round to it, while 1e39 is refused.
    if (std::fabs(value) >= kFloatLimit) {
        context.Warn(path, "number " + json.dump() + " is out of range for a float");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool ReadDouble(const Json& json, double& out, const Path* path, Context& context) {
    if (!json.is_number()) {
        context.Warn(path, "expected a number, got " + std::string(KindName(json)));
        return false;
    }
    // Whole numbers are accepted too, so 3 reads as 3.0.
    out = json.get<double>();
    return true;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

}  // namespace detail
}  // namespace engine::json
