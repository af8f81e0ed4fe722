#include "app/Bot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/flow/GameController.h"
#include "game/mining/GroundCluster.h"
#include "game/mining/LevelController.h"
#include "game/mining/MinerGround.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/movement/LiftController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"

namespace deepisle {
namespace {

// Island 1's layout as the bot knows it: the mine plane, the shaft and the lift.
constexpr float kMinePlaneZ = 4.0f;
constexpr float kShaftX = 2.0f;
constexpr float kLiftX = -2.0f;
constexpr float kFloorSpacing = 5.0f;
constexpr double kStuckSeconds = 1.5;

}  // namespace

void Bot::Push(float horizontal, float vertical) { game::PlayerInput::SetScripted(horizontal, vertical); }

int Bot::FloorOf(float y) const { return static_cast<int>(std::lround(-y / kFloorSpacing)) - 1; }

bool Bot::FloorHasGround(int floor) {
    if (blocks_.empty() || !blocks_.front()) {  // first look, or a new island scene
        blocks_.clear();
        // The level's own floors: a secret floor's ground is not part of them.
        if (game::LevelController* level = game::LevelController::Instance())
            for (auto& part : level->PartOfFloor)
                for (auto& block : part.Ground) blocks_.push_back(block);
    }
    for (auto& ref : blocks_)
        if (game::RandomizeGemsSpawn* block = ref.Get(); block && block->floorNumber == floor)
            if (auto* cluster = block->gameObject().GetComponent<game::GroundCluster>(); cluster && !cluster->IsEnded())
                return true;
    return false;
}

void Bot::BeginFrame() {
    if (!game::PlayerController::Object()) return;  // the island is still loading
    const double now = engine::Runtime::Current().time().time;
    const glm::vec3 p = game::PlayerController::Position();
    const bool moved = glm::distance(p, lastPosition_) > 0.01f;
    lastPosition_ = p;
    if (moved || game::MinerGround::Mine()) stuckSince_ = -1.0;
    else if (stuckSince_ < 0) stuckSince_ = now;
    const bool stuck = stuckSince_ >= 0 && now - stuckSince_ > kStuckSeconds;
    const bool inMine = game::GameController::GetGameType() == game::GameType::Mine;
    // Finds: the booster and teleport buttons; after a teleport the way down starts again.
    if (finds_.TapButtons()) {
        Push(0.0f, 0.0f);
        phase_ = Phase::ToMinePlane;
        return;
    }

    switch (phase_) {
        case Phase::ToMinePlane:
            Push(0.0f, 1.0f);
            if (p.z >= kMinePlaneZ - 0.1f) phase_ = Phase::ToShaft;
            break;
        case Phase::ToShaft:
            Push(p.x < kShaftX + 1.0f ? 1.0f : -1.0f, 0.0f);
            if (inMine && !game::PlayerController::isAnimStairs() && p.y < -kFloorSpacing + 0.5f) phase_ = Phase::Digging;
            break;
        case Phase::Digging: {
            if (!FloorHasGround(FloorOf(p.y))) {
                if (finds_.VisitSecretFloor(FloorOf(p.y), p, now, stuck)) break;
                engine::Log::Info("Bot: floor {} is dug out", FloorOf(p.y));
                phase_ = Phase::ToLift;
                break;
            }
            // Walk one way until the floor ends or the way is blocked, then turn round.
            if (stuck || std::abs(p.x) > 16.0f) {
                direction_ = p.x > 0 ? -1.0f : (std::abs(p.x) > 16.0f ? 1.0f : -direction_);
                stuckSince_ = -1.0;
            }
            Push(direction_, 0.0f);
            break;
        }
        case Phase::ToLift:
            if (std::abs(p.x - kLiftX) > 0.3f) {
                Push(p.x > kLiftX ? -1.0f : 1.0f, 0.0f);
            } else if (game::LiftController::CounterOpensFloor() > FloorOf(p.y) + 1) {
                Push(0.0f, -1.0f);  // down to the next opened floor
                phase_ = Phase::Riding;
                ridingSince_ = now;
            } else {
                Push(0.0f, 0.0f);  // nothing deeper is open: the bot's work here is done
            }
            break;
        case Phase::Riding:
            if (now - ridingSince_ > 0.3) Push(0.0f, 0.0f);
            if (!game::PlayerController::LiftMovement() && now - ridingSince_ > 1.0) {
                engine::Log::Info("Bot: on floor {}", FloorOf(p.y));
                phase_ = Phase::Digging;
                direction_ = 1.0f;
            }
            break;
    }
}

}  // namespace deepisle
