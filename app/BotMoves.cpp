#include "app/BotMoves.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/movement/LiftController.h"
#include "game/movement/MineLiftController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"

namespace deepisle {

std::optional<BotMoves::Way> BotMoves::WayBetween(int floor, int next, bool mineLifts) {
    if (mineLifts && next >= 0 && next < game::LiftController::CounterOpensFloor())
        for (game::MineLiftController* cage : engine::Runtime::FindAll<game::MineLiftController>()) {
            bool here = false, there = false;
            for (const auto& stop : cage->floorPoint)
                if (const engine::GameObject* go = stop.Get()) {
                    here = here || FloorOf(go->transform().position().y) == floor;
                    there = there || FloorOf(go->transform().position().y) == next;
                }
            if (here && there) return Way{cage->transform().position().x, true};
        }
    // A lift's stop s serves the recipe floor offsetFloor + s - 1 (the surface is -1).
    for (const auto& ref : game::LiftController::instances) {
        const game::LiftController* lift = ref.Get();
        if (!lift) continue;
        const int from = floor + 1 - lift->offsetFloor, to = next + 1 - lift->offsetFloor;
        if (from < 0 || to < 0 || from >= lift->CountFloors() || to >= lift->CountFloors()) continue;
        if (lift->IsOpen(from) && lift->IsOpen(to)) return Way{lift->StopPosition(from).x, false};
    }
    return std::nullopt;
}

float BotMoves::LiftOn(int floor) {
    for (const auto& ref : game::LiftController::instances)
        if (const game::LiftController* lift = ref.Get()) {
            const int stop = floor + 1 - lift->offsetFloor;
            if (stop >= 0 && stop < lift->CountFloors()) return lift->StopPosition(stop).x;
        }
    return kLiftX;
}

void BotMoves::Push(float horizontal, float vertical) { game::PlayerInput::SetScripted(horizontal, vertical); }

int BotMoves::FloorOf(float y) { return static_cast<int>(std::lround(-y / kFloorSpacing)) - 1; }

bool BotMoves::AtLift(const glm::vec3& p, float x) {
    if (std::abs(p.x - x) <= 0.3f) return true;
    Push(p.x > x ? -1.0f : 1.0f, 0.0f);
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
