#include "app/BotMoves.h"

#include <cmath>

#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"

namespace deepisle {

void BotMoves::Push(float horizontal, float vertical) { game::PlayerInput::SetScripted(horizontal, vertical); }

int BotMoves::FloorOf(float y) { return static_cast<int>(std::lround(-y / kFloorSpacing)) - 1; }

bool BotMoves::AtLift(const glm::vec3& p) {
    if (std::abs(p.x - kLiftX) <= 0.3f) return true;
    Push(p.x > kLiftX ? -1.0f : 1.0f, 0.0f);
    return false;
}

bool BotMoves::OntoStairs(const glm::vec3& p, float upX) {
    if (std::abs(p.x - upX) > 0.25f) {
        Push(p.x > upX ? -1.0f : 1.0f, 0.0f);
        return false;
    }
    Push(0.0f, 1.0f);
    return true;
}

bool BotMoves::RideOver(double since, double now) {
    if (now - since > 0.3) Push(0.0f, 0.0f);
    return !game::PlayerController::LiftMovement() && now - since > 1.0;
}

BotMoves::Climb BotMoves::ClimbStairs(const glm::vec3& p, bool inMine, double since, double now) {
    Push(0.0f, 1.0f);
    if (!inMine && !game::PlayerController::isAnimStairs() && p.y > -0.5f) return Climb::Landed;
    if (now - since > 6.0 && !game::PlayerController::isAnimStairs()) return Climb::Missed;
    return Climb::Going;
}

}  // namespace deepisle
