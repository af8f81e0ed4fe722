#include "game/level/JsonShape.h"

#include "game/level/RecipeValues.h"

#include <cmath>
#include <cstdint>

namespace game {

using engine::json::Json;

namespace {
constexpr size_t kShownValue = 60;  // characters of a wrong value quoted in a problem line
}

const char* JsonShape::Name(Want want) {
    switch (want) {
        case Want::Number: return "a number";
        case Want::Integer: return "a whole number";
        case Want::Text: return "a text";
        case Want::Flag: return "true or false";
        case Want::Object: return "an object";
        case Want::Array: return "an array";
        case Want::Vec3: return "[x, y, z] of numbers";
    }
    return "";
}

bool JsonShape::Fits(const Json& value, Want want) {
    switch (want) {
        case Want::Number: return value.is_number() && std::isfinite(value.get<double>());
        case Want::Integer:
            return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
        case Want::Text: return value.is_string();
        case Want::Flag: return value.is_boolean();
        case Want::Object: return value.is_object();
        case Want::Array: return value.is_array();
        case Want::Vec3:
            return RecipeValues::IsVec3(value) && std::isfinite(value[0].get<double>()) &&
                   std::isfinite(value[1].get<double>()) && std::isfinite(value[2].get<double>());
    }
    return false;
}

std::string JsonShape::Mismatch(const std::string& where, const std::string& key, Want want, const Json& got) {
    std::string shown;
    if (got.is_null()) shown = "null";
    else if (got.is_object()) shown = "an object";
    else if (got.is_array()) shown = "an array";
    else shown = got.dump();
    if (shown.size() > kShownValue) shown = shown.substr(0, kShownValue) + "...";
    return (where.empty() ? key : where + "." + key) + ": expected " + Name(want) + ", got " + shown;
}

bool JsonShape::Typed(const Json& obj, const std::string& where,
                      std::initializer_list<std::pair<const char*, Want>> members, std::vector<std::string>& problems) {
    if (!obj.is_object()) {
        problems.push_back(where + ": not an object");
        return false;
    }
    bool ok = true;
    for (const auto& [key, want] : members) {
        const auto it = obj.find(key);
        if (it == obj.end() || Fits(*it, want)) continue;
        problems.push_back(Mismatch(where, key, want, *it));
        ok = false;
    }
    return ok;
}

}  // namespace game
