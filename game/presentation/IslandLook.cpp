#include "game/presentation/IslandLook.h"

#include "engine/core/FileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "game/flow/GameContent.h"
#include "game/level/RecipeValues.h"

namespace game {

namespace {

using engine::json::Json;

// A look file is a page of numbers; anything far bigger or deeper is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxListEntries = 16;

class Reader {
public:
    Reader(const Json& json, std::vector<std::string>& problems) : json_(json), problems_(problems) {}

    void Colour(const char* key, glm::vec3& out) {
        glm::vec3 c;
        if (Has(key) && ReadColour(json_[key], key, c)) out = c;
    }
    void Colour(const char* key, glm::vec4& out) {
        glm::vec3 c(out);
        Colour(key, c);
        out = glm::vec4(c, 1.0f);
    }
    void Colours(const char* key, std::vector<glm::vec4>& out) {
        if (!Has(key)) return;
        const Json& list = json_[key];
        if (!list.is_array() || list.empty() || list.size() > kMaxListEntries) {
            Problem(std::string(key) + " must be a list of 1 to " + std::to_string(kMaxListEntries) + " colours");
            return;
        }
        std::vector<glm::vec4> read;
        for (const Json& entry : list) {
            glm::vec3 c;
            if (!ReadColour(entry, key, c)) return;
            read.emplace_back(c, 1.0f);
        }
        out = std::move(read);
    }
    void Number(const char* key, float lo, float hi, float& out) {
        if (!Has(key)) return;
        const Json& v = json_[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
            Problem(std::string(key) + " must be a number from " + Format(lo) + " to " + Format(hi));
            return;
        }
        out = v.get<float>();
    }
    void Direction(const char* key, glm::vec3& out) {
        if (!Has(key)) return;
        const Json& v = json_[key];
        glm::vec3 d(0.0f);
        bool ok = v.is_array() && v.size() == 3;
        for (int i = 0; ok && i < 3; ++i) {
            ok = v[i].is_number() && std::isfinite(v[i].get<double>()) && std::abs(v[i].get<double>()) <= 10.0;
            if (ok) d[i] = v[i].get<float>();
        }
        // The sun shines down, never from below the ground.
        if (!ok || d.y > -0.2f) {
            Problem(std::string(key) + " must be [x, y, z] pointing down (y below -0.2)");
            return;
        }
        out = d;
    }
    // Keys no reader asked for: a misspelt key would otherwise be ignored without a word.
    void Unknown() {
        for (auto it = json_.begin(); it != json_.end(); ++it)
            if (!known_.count(it.key()) && it.key().rfind('_', 0) != 0)
                Problem("unknown key " + it.key().substr(0, 40));
    }
    void Problem(const std::string& text) { problems_.push_back(text); }

private:
    bool Has(const char* key) {
        known_.insert(key);
        return json_.contains(key);
    }
    bool ReadColour(const Json& v, const char* key, glm::vec3& out) {
        bool ok = v.is_array() && v.size() == 3;
        for (int i = 0; ok && i < 3; ++i) {
            ok = v[i].is_number() && v[i].get<double>() >= 0.0 && v[i].get<double>() <= 1.0;
            if (ok) out[i] = v[i].get<float>();
        }
        if (!ok) Problem(std::string(key) + " must be a colour [r, g, b] of numbers from 0 to 1");
        return ok;
    }
    static std::string Format(float f) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
        return buffer;
    }
    const Json& json_;
    std::vector<std::string>& problems_;
    std::set<std::string> known_;
};

}  // namespace

IslandLook::IslandLook()
    : strata{{0.38f, 0.3f, 0.23f, 1.0f},
             {0.33f, 0.26f, 0.2f, 1.0f},
             {0.4f, 0.31f, 0.22f, 1.0f},
             {0.31f, 0.25f, 0.21f, 1.0f}} {}

std::filesystem::path IslandLook::FileFor(const std::string& recipeName) {
    const std::size_t at = recipeName.find_last_of('_');
    if (at == std::string::npos || at + 1 >= recipeName.size() || recipeName.size() - at > 4) return {};
    int n = 0;
    for (std::size_t i = at + 1; i < recipeName.size(); ++i) {
        if (recipeName[i] < '0' || recipeName[i] > '9') return {};
        n = n * 10 + (recipeName[i] - '0');
    }
    char name[32];
    std::snprintf(name, sizeof name, "island_%02d.json", n);
    return GameContent::Directory() / "looks" / name;
}

IslandLook IslandLook::Load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    // Read the platform's way (a phone's looks sit in its package), never past a look file's size.
    std::string content, error;
    if (!engine::FileReader::Current().Read(file, content, &error, kMaxFileBytes)) {
        if (error.starts_with("cannot open")) problems.push_back("no look file");
        else
            problems.push_back("more than a look file's " + std::to_string(kMaxFileBytes) +
                               " bytes: " + error.substr(0, 120));
        return IslandLook{};
    }
    if (engine::json::NestingDepth(content, kMaxDepth) > kMaxDepth) {
        problems.push_back("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return IslandLook{};
    }
    Json json;
    if (!engine::json::Parse(content, json, &error)) {
        problems.push_back("not JSON: " + error.substr(0, 120));
        return IslandLook{};
    }
    return FromJson(json, problems);
}

IslandLook IslandLook::FromJson(const Json& json, std::vector<std::string>& problems) {
    IslandLook look;
    if (!json.is_object()) {
        problems.push_back("a look is an object of named values");
        return look;
    }
    Reader r(json, problems);
    r.Colour("skyTop", look.skyTop);
    r.Colour("skyHorizon", look.skyHorizon);
    r.Colour("sunColour", look.sunColour);
    r.Direction("sunDirection", look.sunDirection);
    r.Colour("skyAmbient", look.skyAmbient);
    r.Colour("groundAmbient", look.groundAmbient);
    r.Colour("sea", look.sea);
    r.Colour("mineAmbient", look.mineAmbient);
    r.Colour("mineGroundAmbient", look.mineGroundAmbient);
    r.Number("mineSun", 0.0f, 1.0f, look.mineSun);
    r.Colour("lampColour", look.lampColour);
    r.Number("lampRadius", 1.0f, 20.0f, look.lampRadius);
    r.Number("lampSpacing", 3.0f, 30.0f, look.lampSpacing);
    r.Colour("rock", look.rock);
    r.Colour("rockDark", look.rockDark);
    r.Colour("tunnelFloor", look.tunnelFloor);
    r.Colours("strata", look.strata);
    r.Colour("stone", look.stone);
    r.Colour("root", look.root);
    r.Colour("timber", look.timber);
    r.Colour("timberDark", look.timberDark);
    r.Unknown();
    return look;
}

IslandLook IslandLook::ForRecipe(const Json& recipe) {
    const std::string name = RecipeValues::String(recipe, "name", "");
    const std::filesystem::path file = FileFor(name);
    if (file.empty()) return IslandLook{};
    std::vector<std::string> problems;
    IslandLook look = Load(file, problems);
    for (const std::string& problem : problems)
        engine::Log::Warning("IslandLook: {}: {}; the default look stands in", file.filename().string(), problem);
    return look;
}

}  // namespace game
