/*
 * Feeds a line renderer each frame with a fresh path and a texture offset. Update advances the
 * offset, then asks LinePoints for the path on the surface or in the mine.
 */
#include "game/presentation/LevelCompliteLineController.h"

#include "engine/core/Time.h"
#include "game/flow/GameController.h"
#include "game/movement/PlayerController.h"

namespace game {

std::vector<glm::vec3> LevelCompliteLineController::LinePoints(const glm::vec3& player, bool inMine) const {
    // The line ends 1 above the player's position; a surface player at (3, 0, 5) gives (3, 1, 5),
    // with the bend at (0, 1, 5).
    const glm::vec3 q = player + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 end = endPoint ? endPoint->transform().position() : q;
    if (!inMine) return {end, glm::vec3(0.0f, q.y, q.z), q};
    const glm::vec3 entrance = mineEnterPoint ? mineEnterPoint->transform().position() : end;
    return {end, entrance, glm::vec3(entrance.x, q.y, entrance.z), q};
}

void LevelCompliteLineController::Update() {
    counter += engine::Time::deltaTime() * speedMaterial;
    // Keeps the fraction, so 0.95 + 0.1 goes on from 0.05 without a jump.
    if (counter > 1.0f) counter -= 1.0f;
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    line->textureOffset = counter;
    line->points = LinePoints(PlayerController::Position(), GameController::GetGameType() == GameType::Mine);
}

}  // namespace game
