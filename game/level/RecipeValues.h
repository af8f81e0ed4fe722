// RecipeValues: tolerant readers for island recipe members. A missing or mistyped member yields
// the default (the checker reports such problems; the builder never throws). Stateless.
#pragma once

#include "engine/json/Json.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

class RecipeValues {
public:
    static float Float(const engine::json::Json& obj, const char* key, float def = 0.0f);
    static double Double(const engine::json::Json& obj, const char* key, double def = 0.0);
    static int Int(const engine::json::Json& obj, const char* key, int def = 0);
    static bool Bool(const engine::json::Json& obj, const char* key, bool def = false);
    static std::string String(const engine::json::Json& obj, const char* key, const std::string& def = {});
    // [x, y, z]; anything else gives the default.
    static glm::vec3 Vec3(const engine::json::Json& obj, const char* key, const glm::vec3& def = glm::vec3(0.0f));
    static bool IsVec3(const engine::json::Json& value);
    // The member if it is an array, else an empty array.
    static const engine::json::Json& Array(const engine::json::Json& obj, const char* key);
    static bool IsInt(const engine::json::Json& obj, const char* key);
    static bool IsNumber(const engine::json::Json& obj, const char* key);
    // Where a checker's message points: "section[i]".
    static std::string Where(const char* section, size_t i);
};

}  // namespace game
