// JsonShape: what type a member of authored content must have, and the problem line when it has
// another. Shared by the island recipe checker and the start-up check of the settings files, so a
// mistyped member reads the same wherever it is reported. Stateless.
#pragma once

#include "engine/json/Json.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace game {

class JsonShape {
public:
    enum class Want { Number, Integer, Text, Flag, Object, Array, Vec3 };

    static const char* Name(Want want);
    static bool Fits(const engine::json::Json& value, Want want);
    // "WHERE.KEY: expected WANT, got VALUE" for a member present with the wrong type (null included);
    // the shown value is cut short, a long one never fills the log.
    static std::string Mismatch(const std::string& where, const std::string& key, Want want,
                                const engine::json::Json& got);
    // Checks the listed members that are present; a missing one is the caller's to judge. False when
    // obj is no object or some member has the wrong type.
    static bool Typed(const engine::json::Json& obj, const std::string& where,
                      std::initializer_list<std::pair<const char*, Want>> members, std::vector<std::string>& problems);
};

}  // namespace game
