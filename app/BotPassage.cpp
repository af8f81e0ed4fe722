#include "app/BotPassage.h"

#include "app/BotMoves.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/MotorMovement.h"
#include "game/movement/TriggerRotateCamera.h"

namespace deepisle {

void BotPassage::GiveUp(const char* why) {
    engine::Log::Warning("Bot: gave up the side passage of floor {}: {}", floor_, why);
    step_ = Step::None;
    BotMoves::Push(0.0f, 0.0f);
}

bool BotPassage::Visit(int floor, const glm::vec3& p, double now, const std::function<bool(float x)>& reachable) {
    if (step_ == Step::None) {
        if (walked_.count(floor)) return false;
        walked_.insert(floor);
        for (game::TriggerRotateCamera* passage : engine::Runtime::FindAll<game::TriggerRotateCamera>())
            if (BotMoves::FloorOf(passage->transform().position().y) == floor) passage_ = passage;
        if (!passage_ || BotMoves::FloorOf(passage_->transform().position().y) != floor) return false;
        if (!reachable(passage_->transform().position().x)) {
            engine::Log::Info("Bot: the side passage of floor {} is behind ground out of reach", floor);
            return false;
        }
        floor_ = floor;
        step_ = Step::ToMouth;
        since_ = now;
        engine::Log::Info("Bot: into the side passage of floor {}", floor);
    }
    game::TriggerRotateCamera* passage = passage_.Get();
    if (!passage) {
        GiveUp("it is gone");
        return false;
    }
    // Turned sideways, the stick walks him along the camera's right: the side tunnel runs along +z.
    const float along = game::MotorMovement::CameraRight().z >= 0.0f ? 1.0f : -1.0f;
    const game::CameraFollow* camera = game::CameraFollow::Instance();
    const bool turned = camera && camera->CurrentRotate() != game::CameraRotate::Default;
    switch (step_) {
        case Step::ToMouth: {
            if (passage->isUsedTrigger) {
                step_ = Step::Turning;
                break;
            }
            if (now - since_ > kGiveUpSeconds) {
                GiveUp("its mouth was not reached");
                return false;
            }
            const float dx = passage->transform().position().x - p.x;
            BotMoves::Push(dx > 0.0f ? 1.0f : -1.0f, 0.0f);
            break;
        }
        case Step::Turning:
        case Step::TurningBack:
            BotMoves::Push(0.0f, 0.0f);
            if (passage->isUsedTrigger) break;  // walked to the passage's point
            if (step_ == Step::TurningBack || !turned) {
                engine::Log::Info("Bot: back from the side passage of floor {}", floor_);
                step_ = Step::None;
                return false;
            }
            step_ = Step::Along;
            since_ = now;
            break;
        case Step::Along: {
            // To what waits at the tunnel's end, a little past the point he was walked to.
            const engine::GameObject* side = passage->sidePoint.Get();
            const bool there = side && p.z > side->transform().position().z + kAlongUnits;
            BotMoves::Push(there ? 0.0f : along, 0.0f);
            if (there || now - since_ > kAlongSeconds) {
                step_ = Step::Back;
                since_ = now;
            }
            break;
        }
        case Step::Back:
            if (passage->isUsedTrigger) {
                step_ = Step::TurningBack;
                break;
            }
            if (now - since_ > kGiveUpSeconds) {
                GiveUp("its mouth was not found again");
                return false;
            }
            BotMoves::Push(-along, 0.0f);
            break;
        case Step::None: break;
    }
    return true;
}

}  // namespace deepisle
