#include "game/movement/StairController.h"

#include "game/mining/FindsTally.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameSettings.h"
#include "game/mining/MinerGround.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PlayerController.h"
#include "game/movement/StairsTriggerEnter.h"
#include "game/movement/StickmanController.h"
#include "game/presentation/WorldSounds.h"

namespace game {

float StairController::StairsSpeed() {
    const float s = GameSettings::Data().StairsSpeed();
    // Durations are divided by this speed, so NaN, infinity and anything up to 0.01 are replaced
    // by 1.5.
    if (!(s > 0.01f) || !std::isfinite(s)) return 1.5f;
    return s;
}

void StairController::Awake() {
    // Emptied first so that a second Awake does not list the landings twice.
    floor.clear();
    // The order returned here becomes the floor order: a direction of +1 means the following entry
    // and is treated as down.
    for (StairsTriggerEnter* landing : gameObject().GetComponentsInChildren<StairsTriggerEnter>(false)) {
        floor.emplace_back(landing);
        // Holds a Ref, since a landing may still fire after this controller is destroyed.
        landing->OnTrigger = [self = engine::Ref<StairController>(this)](StairsTriggerEnter* trigger) {
            if (StairController* controller = self.Get()) controller->OnTrigger(trigger);
        };
    }
    if (floor.size() < 2)
        engine::Log::Warning("#STAIRS '{}' has {} landing(s): no trip can start here", gameObject().name(),
                             floor.size());
}

void StairController::OnTrigger(StairsTriggerEnter* trigger) {
    // A null trigger means the miner has left the landing, which stops Update from starting a
    // trip.
    isPlayer = trigger != nullptr;
    currentEnter = trigger;
    if (trigger)
        if (engine::GameObject* box = stairBox.Get()) box->transform().SetPosition(trigger->transform().position());
}

bool StairController::GetNextFloor(int vector, StairsTriggerEnter*& next) const {
    next = nullptr;
    int index = -1;
    for (size_t i = 0; i < floor.size(); ++i)
        if (floor[i] == currentEnter.Get()) index = static_cast<int>(i);
    if (index < 0) return false;
    // With three landings, index 1 and -1 give 0, while index 2 and +1 give 3, which is out of
    // range. Every false result leaves next null, including when the current landing is unlisted
    // or the target is gone.
    const int target = index + vector;
    if (target < 0 || target >= static_cast<int>(floor.size())) return false;
    next = floor[static_cast<size_t>(target)].Get();
    return next != nullptr;
}

void StairController::Update() {
    // The active tween is what marks a trip in progress; without this test a new trip would start
    // on each frame he stands on the landing.
    if (animation.IsActive() || !isPlayer) return;
    StairsTriggerEnter* current = currentEnter.Get();
    if (!current) return;
    StairsTriggerEnter* next = nullptr;
    if (!GetNextFloor(current->VectorMove, next)) return;
    if (!stairBox || !PlayerController::Object()) {
        // Update comes back here every frame while something is missing, so the warning is given
        // once only.
        if (!warnedMissing_)
            engine::Log::Warning("#STAIRS '{}': no {} to carry the miner, trip skipped", gameObject().name(),
                                 stairBox ? "miner" : "stair box");
        warnedMissing_ = true;
        return;
    }
    StartMoveToStairs(current->VectorMove, *next);
}

void StairController::Track(const engine::Tween& tween) {
    // Both handles must follow each stage: animation guards Update, and the static copy lets code
    // that does not know this stairway reach the running tween.
    animation = tween;
    PlayerController::StairAnimation = tween;
}

void StairController::StartMoveToStairs(int vectorStairMovement, StairsTriggerEnter& nextStair) {
    PlayerController* player = PlayerController::Object();
    StairsTriggerEnter* current = currentEnter.Get();
    engine::GameObject* box = stairBox.Get();
    if (!player || !box || !current) return;
    if (vectorStairMovement != 1 && vectorStairMovement != -1) {
        engine::Log::Warning("#STAIRS '{}': landing direction {} is neither +1 nor -1", gameObject().name(),
                             vectorStairMovement);
        return;
    }
    engine::Log::Info("#STAIRS start {} from '{}'", vectorStairMovement > 0 ? "down" : "up",
                      current->gameObject().name());

    EventManager::OnTeleportInteractable.Invoke(false);
    MinerGround::StopMine();
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(true);
    player->SetEnabled(false);
    WorldSounds::StairEnter();
    ++FindsTally::shaftRides;

    const float s = StairsSpeed();
    engine::Transform& miner = player->transform();
    StickmanController* stick = PlayerController::StickmanController();
    engine::Ref<StairController> self(this);
    engine::Ref<StairsTriggerEnter> next(&nextStair);
    const glm::vec3 at = miner.position();

    if (vectorStairMovement == 1) {
        if (stick) stick->SetSpeedMoveValue(0.0f);
        const glm::vec3 exit = current->ExitPoint().front();
        const glm::vec3 t(exit.x, at.y, exit.z);
        const float d = glm::length(t - at) / s;
        miner.LookAt(at + (at - t));  // backs onto the ladder
        if (stick) {
            stick->SetSpeedStartClimbValue(-1.0f);
            stick->SetStartClimbStairs();
        }
        Track(engine::Tweens::Move(miner, t, d).OnComplete([self, next] {
            if (StairController* controller = self.Get()) controller->StepOntoLadder(1, next);
        }));
        return;
    }

    if (stick) stick->SetSpeedMoveValue(0.5f);
    const glm::vec3 boxAt = box->transform().position();
    const glm::vec3 t(boxAt.x, at.y, boxAt.z);
    const float d = glm::length(t - at) / s;
    miner.LookAt(t);
    engine::Tweens::Rotate(miner, glm::vec3(0.0f), d);
    Track(engine::Tweens::Move(miner, t, d).OnComplete([self, next] {
        StairController* controller = self.Get();
        PlayerController* pc = PlayerController::Object();
        StairsTriggerEnter* landing = next.Get();
        if (!controller || !pc || !landing) return;
        if (StickmanController* st = PlayerController::StickmanController()) st->SetSpeedMoveValue(0.0f);
        controller->MoveToNextStair(-1, *landing, pc->transform());
        if (StickmanController* st = PlayerController::StickmanController()) {
            st->SetSpeedClimbValue(-StairsSpeed());
            st->SetStartStairs();
        }
    }));
}

// Second step of a descent: from the ladder's edge onto the carrier, half a unit down.
void StairController::StepOntoLadder(int vector, engine::Ref<StairsTriggerEnter> next) {
    PlayerController* pc = PlayerController::Object();
    engine::GameObject* box = stairBox.Get();
    // The miner, the carrier or the landing may have been destroyed during the previous tween, so
    // each stage checks them again.
    if (!pc || !box || !next) return;
    engine::Transform& miner = pc->transform();
    const glm::vec3 boxAt = box->transform().position();
    const glm::vec3 p(boxAt.x, miner.position().y - 0.5f, boxAt.z);
    const float d2 = glm::length(p - miner.position());
    engine::Tweens::Rotate(miner, glm::vec3(0.0f), d2);
    engine::Ref<StairController> self(this);
    Track(engine::Tweens::Move(miner, p, d2).OnComplete([self, next, vector] {
        StairController* controller = self.Get();
        PlayerController* player = PlayerController::Object();
        StairsTriggerEnter* landing = next.Get();
        if (!controller || !player || !landing) return;
        controller->MoveToNextStair(vector, *landing, player->transform());
        if (StickmanController* st = PlayerController::StickmanController()) {
            st->SetSpeedClimbValue(StairsSpeed() * static_cast<float>(vector));
            st->SetStartStairs();
        }
    }));
}

void StairController::MoveToNextStair(int vectorStairMovement, StairsTriggerEnter& nextStair,
                                      engine::Transform& player) {
    engine::GameObject* boxObject = stairBox.Get();
    if (!boxObject) return;
    engine::Transform& box = boxObject->transform();
    const float s = StairsSpeed();
    CameraFollow::SetParent(&player);
    const glm::vec3 nextAt = nextStair.transform().position();
    const float bigD = glm::length(nextAt - box.position()) * 0.5f / s;
    box.SetPosition(player.position() - glm::vec3(0.0f, 0.1f, 0.0f));
    player.SetParent(&box);

    engine::Ref<StairController> self(this);
    engine::Ref<StairsTriggerEnter> next(&nextStair);
    if (vectorStairMovement == 1) {
        Track(engine::Tweens::MoveAxis(box, engine::TweenAxis::Y, nextAt.y, bigD / s)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self, next] {
                      StairController* controller = self.Get();
                      StairsTriggerEnter* landing = next.Get();
                      PlayerController* pc = PlayerController::Object();
                      if (!controller || !landing || !pc) return;
                      CameraFollow::SetDefaultParent();
                      engine::Transform& miner = pc->transform();
                      const std::vector<glm::vec3> path = landing->ExitPoint();
                      miner.LookAt({path.front().x, miner.position().y, path.front().z});
                      if (StickmanController* st = PlayerController::StickmanController()) {
                          st->SetStartRun();
                          st->SetSpeedMoveValue(1.0f);
                      }
                      controller->EndStairMovement(path, 0.5f);
                  }));
        return;
    }

    glm::vec3 u = nextAt;
    if (box.position().y < nextAt.y - 0.8f) u.y -= 0.8f;
    const float du = glm::length(u - box.position()) * 0.5f / s;
    Track(engine::Tweens::MoveAxis(box, engine::TweenAxis::Y, nextAt.y - 0.5f, du)
              .SetEase(engine::Ease::Linear)
              .OnComplete([self, next, bigD, du, s] {
                  StairController* controller = self.Get();
                  StairsTriggerEnter* landing = next.Get();
                  PlayerController* pc = PlayerController::Object();
                  if (!controller || !landing || !pc || !controller->stairBox) return;
                  CameraFollow::SetDefaultParent();
                  engine::Transform& miner = pc->transform();
                  const std::vector<glm::vec3> path = landing->ExitPoint();
                  const glm::vec3 e(path.front().x, miner.position().y, path.front().z);
                  miner.LookAt(e);
                  if (StickmanController* st = PlayerController::StickmanController()) {
                      st->SetSpeedStartClimbValue(s);
                      st->SetStartClimbStairs();
                  }
                  const glm::vec3 minerAt = miner.position();
                  // The walk-off takes what is left of the ride's time, never less than nothing.
                  const float rest = std::max(0.0f, (bigD - du) * 1.6f / s);
                  controller->Track(
                      engine::Tweens::Move(controller->stairBox->transform(), minerAt + (e - minerAt) * 0.5f, 0.3f / s)
                          .OnComplete([self, path, rest] {
                              if (StairController* c = self.Get()) c->EndStairMovement(path, rest);
                          }));
              }));
}

void StairController::EndStairMovement(const std::vector<glm::vec3>& nextStair, float duration) {
    engine::GameObject* boxObject = stairBox.Get();
    if (!boxObject) return;
    WorldSounds::StairExit();
    engine::PathOptions options;
    options.kind = engine::PathKind::Linear;
    options.resolution = 10;
    engine::Ref<StairController> self(this);
    // The path moves the carrier, and the miner follows as its child. A negative duration is
    // raised to zero.
    Track(engine::Tweens::Path(boxObject->transform(), nextStair, std::max(0.0f, duration), options)
              .SetEase(engine::Ease::Linear)
              .OnComplete([self] {
                  // Mining and teleporting come back before the miner is looked up, so they are
                  // restored even if he no longer exists.
                  MinerGround::StartMine();
                  EventManager::OnTeleportInteractable.Invoke(true);
                  PlayerController* pc = PlayerController::Object();
                  if (!pc) return;
                  pc->SetEnabled(true);
                  // He is detached before his body turns dynamic below; otherwise physics and the
                  // carrier's transform would both move him.
                  pc->transform().SetParent(nullptr);
                  if (StickmanController* st = PlayerController::StickmanController()) {
                      st->SetSpeedClimbValue(0.0f);
                      st->SetIdle();
                  }
                  if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(false);
                  // The controller is needed only for the log line, so the miner is released even
                  // when the stairway itself is gone.
                  if (StairController* controller = self.Get())
                      engine::Log::Info("#STAIRS end on '{}'", controller->gameObject().name());
              }));
}

}  // namespace game
