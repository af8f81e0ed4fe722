// IslandSafetyNet: keeps the miner on his island. The island builder puts it on the level root with
// the island's extent and spawn point, and invisible walls along the surface's edges (the look of
// the shore is drawn apart). Each physics step it puts a miner who fell below the world, left the
// island or reached a non-finite position back at the spawn; the level state runs the same check on
// every position it saves or restores.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/json/Json.h"
#include "game/flow/Singleton.h"

namespace game {

struct IslandBuildContext;

class IslandSafetyNet : public Singleton<IslandSafetyNet> {
public:
    // How far past the surface's edges and below the deepest floor the island still reaches.
    static constexpr float kSideMargin = 3.0f;
    static constexpr float kDepthMargin = 10.0f;
    static constexpr float kHeightAbove = 50.0f;
    // Without an island (a bare test scene) only positions this far out count as lost.
    static constexpr float kNoIslandLimit = 100000.0f;
    static constexpr float kWallHeight = 4.0f;
    static constexpr float kWallThickness = 1.0f;

    glm::vec3 spawn{0.0f};
    glm::vec3 boundsMin{-kNoIslandLimit};
    glm::vec3 boundsMax{kNoIslandLimit};

    // From the recipe's surface, floors and player spawn; nothing when the recipe has no surface.
    static void Build(IslandBuildContext& context);

    static bool IsOnIsland(const glm::vec3& position);
    // `position` when it is on the island; otherwise the spawn point, with one log line saying
    // `what` happened to the position ("saved", "restored").
    static glm::vec3 Checked(const glm::vec3& position, const char* what);
    static glm::vec3 SpawnPoint();

    void FixedUpdate() override;

private:
    bool Inside(const glm::vec3& position) const;
    void GrowToTheGround();
    int64_t grownAtFrame_ = -1;
};

}  // namespace game
