#include "game/level/RecipeValues.h"

namespace game {

using engine::json::Json;

namespace {
// Null for a non-object as well as for a missing key, so the readers can be chained on mistyped
// parents. The pointer refers into obj and lasts no longer than that value.
const Json* Member(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
}  // namespace

float RecipeValues::Float(const Json& obj, const char* key, float def) {
    const Json* v = Member(obj, key);
    return v && v->is_number() ? v->get<float>() : def;
}

double RecipeValues::Double(const Json& obj, const char* key, double def) {
    const Json* v = Member(obj, key);
    return v && v->is_number() ? v->get<double>() : def;
}

// Accepts only numbers stored as integers: 3.0 yields the default here, while Float reads both 3
// and 3.0.
int RecipeValues::Int(const Json& obj, const char* key, int def) {
    const Json* v = Member(obj, key);
    return v && v->is_number_integer() ? v->get<int>() : def;
}

bool RecipeValues::Bool(const Json& obj, const char* key, bool def) {
    const Json* v = Member(obj, key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::string RecipeValues::String(const Json& obj, const char* key, const std::string& def) {
    const Json* v = Member(obj, key);
    return v && v->is_string() ? v->get<std::string>() : def;
}

bool RecipeValues::IsVec3(const Json& value) {
    return value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
           value[2].is_number();
}

glm::vec3 RecipeValues::Vec3(const Json& obj, const char* key, const glm::vec3& def) {
    const Json* v = Member(obj, key);
    if (!v || !IsVec3(*v)) return def;
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

// Returns a reference, not a copy: either into obj, which must outlive it, or to one shared empty
// array that lasts for the whole run.
const Json& RecipeValues::Array(const Json& obj, const char* key) {
    static const Json empty = Json::array();
    const Json* v = Member(obj, key);
    return v && v->is_array() ? *v : empty;
}

bool RecipeValues::IsInt(const Json& obj, const char* key) {
    const Json* v = Member(obj, key);
    return v && v->is_number_integer();
}

bool RecipeValues::IsNumber(const Json& obj, const char* key) {
    const Json* v = Member(obj, key);
    return v && v->is_number();
}

std::string RecipeValues::Where(const char* section, size_t i) {
    return std::string(section) + "[" + std::to_string(i) + "]";
}

}  // namespace game
