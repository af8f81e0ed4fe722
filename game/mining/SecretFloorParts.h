// SecretFloorParts: the builders of the secret floors' pieces: a wall background with its glowing
// passage entrances (from an island recipe) and the secret-floor templates the balance settings
// name ("SecretFloorCave", "SecretFloorCrystal").
#pragma once

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"

namespace game {

class SecretFloorParts {
public:
    // `{name, entrances: [{position}]}`: a background of the randomizer under `randomizer`.
    static engine::GameObject& BuildBackground(engine::GameObject& randomizer, const engine::json::Json& background,
                                               int index);
    static engine::GameObject& Cave(engine::Transform* parent);
    static engine::GameObject& Crystal(engine::Transform* parent);

    static constexpr float kMineZ = 4.0f;
    // The room a secret floor stands in: along x either side of its spot, and up from its floor.
    static constexpr float kRoomHalfWidth = 8.0f;
    static constexpr float kRoomHeight = 2.5f;
};

}  // namespace game
