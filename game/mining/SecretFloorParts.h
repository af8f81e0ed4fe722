// SecretFloorParts: the builders of the secret floors' pieces: a wall background with its glowing
// passage entrances (from an island recipe) and the secret-floor templates the balance settings
// and recipes name ("SecretFloorCave", "SecretFloorCrystal"), one row each.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

class GameSettingsData;

class SecretFloorParts {
public:
    // A secret-floor template. A new one is one row here: the builder makes the room from the row,
    // the checker holds its settings against the balance tables.
    struct Kind {
        struct Look {
            glm::vec4 wall;  // the vein along its back wall
            glm::vec4 glow;  // its crystals and its passage
        };
        struct Holds {
            int gemKind;        // the gems in its ground
            int oilKind;        // the oil of its pump
            const char* chest;  // the template of the chest standing in it
        };
        const char* name;
        engine::GameObject& (*build)(engine::Transform* parent, const Kind& kind);
        void (*check)(const Kind& kind, const GameSettingsData& settings, std::vector<std::string>& problems);
        Look look;
        Holds holds;
    };
    static const std::vector<Kind>& Kinds();
    // The row of that name; null for a secret floor the game does not have.
    static const Kind* Find(const std::string& name);

    // `{name, entrances: [{position}]}`: a background of the randomizer under `randomizer`.
    static engine::GameObject& BuildBackground(engine::GameObject& randomizer, const engine::json::Json& background,
                                               int index);

    static constexpr float kMineZ = 4.0f;
    // The room a secret floor stands in: along x either side of its spot, and up from its floor.
    static constexpr float kRoomHalfWidth = 8.0f;
    static constexpr float kRoomHeight = 2.5f;
};

}  // namespace game
