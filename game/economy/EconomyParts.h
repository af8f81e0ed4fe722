// EconomyParts: the island-builder parts of the economy: the oil and gem shops and the tool shop,
// the mine-upgrade stand, every pump's model, label and volume, the money and upgrade effects, and
// the purchase panels on the game screen. RegisterEconomyParts() is called once by the app.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/IslandParts.h"
#include "game/presentation/Models.h"

namespace game {

void RegisterEconomyParts();

class EconomyParts {
public:
    // A kind of shop or stand an island recipe may name. A new kind is one row here and its own
    // classes: the builder puts the kind's trigger and pieces on the object, the checker (when the
    // kind has settings of its own) reads its recipe entry, and the island's view gives it the model.
    struct Kind {
        const char* name;
        void (*build)(engine::GameObject& root, const glm::vec3& size);
        void (*check)(const engine::json::Json& entry, const std::string& at, std::vector<std::string>& problems);
        ModelKind model;
        glm::vec3 size;  // when the entry gives none
    };
    static const std::vector<Kind>& ShopKinds();
    static const std::vector<Kind>& StandKinds();
    // The row of that name; null for a kind the game does not have.
    static const Kind* Find(const std::vector<Kind>& kinds, const std::string& name);

    static void BuildShops(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckShops(const engine::json::Json& recipe, const engine::json::Json& section,
                           std::vector<std::string>& problems);
    static void BuildStands(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckStands(const engine::json::Json& recipe, const engine::json::Json& section,
                            std::vector<std::string>& problems);
    // Dresses the pumps the floors part made: model, oil gauge, stream, label, pipe and volume.
    static void BuildPumps(IslandBuildContext& context, const engine::json::Json& section);
    // Panels and effects, on the game screen the presentation part made.
    static void BuildScreen(IslandBuildContext& context, const engine::json::Json& section);
};

}  // namespace game
