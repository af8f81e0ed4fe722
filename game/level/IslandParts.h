// Registry of the island-building parts each game area contributes; the builder runs them in order.
// Areas register once at start-up (Register*Parts); tests Clear() between cases. Main thread only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

struct IslandBuildContext {
    engine::Scene& scene;
    const engine::json::Json& recipe;         // the whole recipe
    engine::GameObject* levelRoot = nullptr;  // the object with the LevelController
    std::map<std::string, engine::GameObject*>
        anchors;  // named objects made so far ("Player", "Floor0", "MineRoot"...)
};

class IslandParts {
public:
    using BuildFn = std::function<void(IslandBuildContext& context, const engine::json::Json& section)>;
    using CheckFn = std::function<void(const engine::json::Json& recipe, const engine::json::Json& section,
                                       std::vector<std::string>& problems)>;

    struct Entry {
        std::string section;
        int order = 0;
        BuildFn build;
        CheckFn check;
        bool alwaysRun = false;
    };

    // Parts run in ascending order (ties by name); a part runs only if the recipe has its section
    // (top-level member of that name), except parts registered with alwaysRun. Registering a section
    // again replaces the earlier entry.
    static void Register(const std::string& section, int order, BuildFn build, CheckFn check = {},
                         bool alwaysRun = false);
    static void Clear();  // tests

    // Registered parts in build order.
    static std::vector<Entry> Ordered();
    static bool Has(const std::string& section);
};

}  // namespace game
