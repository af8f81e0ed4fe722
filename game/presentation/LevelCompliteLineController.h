// LevelCompliteLineController: the dashed guide line from the miner to the dock, shown with the
// level-complete prompt. Each frame it re-runs the line through the miner's position (via the mine
// entrance while he is underground) and scrolls the dashes toward the dock.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene_render/LineRenderer.h"

namespace game {

class LevelCompliteLineController : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::GameObject> endPoint;        // the dock
    engine::Ref<engine::GameObject> mineEnterPoint;  // the mine entrance
    float speedMaterial = 1.0f;                      // dash periods per second
    engine::Ref<engine::LineRenderer> lineRenderer;

    // Run time: scroll offset, 0..1.
    float counter = 0.0f;

    // The line's points for a miner at `player` (surface: 3 points, mine: 4).
    std::vector<glm::vec3> LinePoints(const glm::vec3& player, bool inMine) const;

    void Update() override;
};

}  // namespace game
