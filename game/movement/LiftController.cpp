#include "game/movement/LiftController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/mining/LevelMeshChanger.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/StickmanController.h"
#include "game/presentation/WorldSounds.h"

namespace game {

namespace {

// The result is a divisor in Board, so zero, negative, tiny or non-finite settings fall back to 1.
float LiftSpeed() {
    const float speed = GameSettings::Data().LiftSpeed();
    return speed > 0.01f && std::isfinite(speed) ? speed : 1.0f;
}

}  // namespace

// ---- level-wide -------------------------------------------------------------------------------

void LiftController::ArrayLift(const WorkWithLift& action) {
    // A copy: an action may destroy or add cabins.
    const auto lifts = instances;
    for (const auto& lift : lifts)
        if (LiftController* l = lift.Get()) action(*l);
}

void LiftController::OpenNewFloor() {
    const int floorIndex = counterOpenFloor;
    ArrayLift([floorIndex](LiftController& lift) { lift.OpenFloor(floorIndex); });
    ++counterOpenFloor;
}

// The two counts below only read the cabins (asked every frame), so they walk the list in place.
int LiftController::CounterOpensFloor() {
    int sum = 0;
    int opened = 0;
    for (const auto& ref : instances) {
        const LiftController* lift = ref.Get();
        if (!lift || lift->counterFloors <= 0) continue;
        sum += lift->counterFloors;
        ++opened;
    }
    return sum - opened;
}

bool LiftController::Levels() {
    for (const auto& ref : instances)
        if (const LiftController* lift = ref.Get(); lift && lift->Level()) return true;
    return false;
}

// Places idle cabins at the stop nearest the miner at once, without a tween and whether or not
// that stop is open.
void LiftController::FindSelectLiftFloor() {
    const glm::vec3 miner = PlayerController::Position();
    ArrayLift([miner](LiftController& lift) {
        // A cabin on its way (with the miner in it) is not called away.
        if (lift.movementLift.IsActive()) return;
        const int index = lift.FindNearestIndexFloor(miner);
        if (index < 0) {
            engine::Log::Warning("#STAIRS lift '{}' has no stops; it stays where it is", lift.gameObject().name());
            return;
        }
        lift.transform().SetPosition(lift.StopPosition(index));
    });
}

void LiftController::ContinueTween() {
    ArrayLift([](LiftController& lift) {
        if (lift.movementLift.IsActive()) lift.movementLift.Complete();
        lift.CompleteLiftMovement(1, 0);
    });
}

// Reports where the first moving cabin's current leg ends: the walk-in point before boarding, the
// stop's position after it.
bool LiftController::CompleteMovement(glm::vec3& position) {
    for (const auto& ref : instances) {
        LiftController* lift = ref.Get();
        if (lift && lift->movementLift.IsActive()) {
            position = lift->currentPointMovement;
            return true;
        }
    }
    position = glm::vec3(0.0f);
    return false;
}

void LiftController::ResetLevel() {
    instances.clear();
    counterOpenFloor = 0;
}

void LiftController::SetCounterOpenFloor(int value) {
    counterOpenFloor = value;
    if (value == 0) ArrayLift([](LiftController& lift) { lift.ResetOpenedFloors(); });
}

// ---- one cabin ----------------------------------------------------------------------------------

void LiftController::InitializeLifts() {
    // A cabin listed twice would have each floor opened twice.
    for (const auto& lift : instances)
        if (lift.Get() == this) return;
    instances.emplace_back(this);
}

void LiftController::OnDestroy() {
    std::erase_if(instances, [this](const engine::Ref<LiftController>& lift) { return !lift || lift.Get() == this; });
}

// A bad index or a lost stop gives the cabin's own position instead.
glm::vec3 LiftController::StopPosition(int index) const {
    if (index < 0 || index >= CountFloors()) return transform().position();
    engine::GameObject* stop = floorPoint[static_cast<size_t>(index)].Get();
    return stop ? stop->transform().position() : transform().position();
}

void LiftController::ResetOpenedFloors() {
    opensFloor.clear();
    counterFloors = 0;
}

bool LiftController::IsOpen(int stopIndex) const {
    return std::find(opensFloor.begin(), opensFloor.end(), stopIndex) != opensFloor.end();
}

int LiftController::FindNearestIndexFloor(const glm::vec3& position) const {
    float best = FLT_MAX;
    int result = -1;
    for (int i = 0; i < CountFloors(); ++i) {
        const float distance = glm::length(position - StopPosition(i));
        // Stops must be ordered along the shaft, since the search ends at the first one farther
        // than the best so far. With stops at heights 0, -3, -6 and -9 and a position at -5 in
        // line with them, the distances 5, 2, 1, 4 give index 2. No stops give -1.
        if (distance > best) break;
        best = distance;
        result = i;
    }
    return result;
}

void LiftController::OpenFloor(int indexFloor) {
    // With offsetFloor 4, floor 5 is stop 1; floors outside this cabin's range are ignored, so a
    // call can go to every cabin.
    const int i = indexFloor - offsetFloor;
    if (i < 0 || i >= CountFloors()) return;
    opensFloor.push_back(i);
    if (LevelMeshChanger* shaft = visualBlockFloor.Get()) shaft->SetNewLevel(counterOpenFloor - 1);
    ++counterFloors;
}

void LiftController::Update() {
    if (!isPlayer || movementLift.IsActive()) return;
    const int thisIndex = FindNearestIndexFloor(transform().position());
    if (thisIndex < 0) {
        if (!warnedNoStops_) engine::Log::Warning("#STAIRS lift '{}' has no stops: no ride", gameObject().name());
        warnedNoStops_ = true;
        return;
    }
    if (opensFloor.empty()) {
        if (!warnedNothingOpen_)
            engine::Log::Warning("#STAIRS lift '{}' has no opened stop: no ride", gameObject().name());
        warnedNothingOpen_ = true;
        return;
    }
    const bool pushed = std::abs(PlayerInput::Vertical()) > kStartThreshold;
    const bool autoDescent = thisIndex == 0 && !isFirstFloor && offsetFloor == 0;
    if (pushed || autoDescent) SelectNextFloor(thisIndex);
}

bool LiftController::SelectNextFloor(int thisIndex) {
    PlayerController* player = PlayerController::Object();
    if (!player) return false;
    const float m = PlayerController::Multiply();
    const int nextIndex = PlayerInput::Vertical() > 0.0f ? thisIndex - 1 : thisIndex + 1;
    if (nextIndex < 0 || nextIndex >= CountFloors() || !IsOpen(nextIndex)) return false;
    if (thisIndex < 0 || thisIndex >= CountFloors()) return false;

    if (offsetFloor == 0 && thisIndex == 0 && nextIndex == 1) GameController::PlayerMine();
    if (engine::Rigidbody* body = playerRB.Get()) body->SetIsKinematic(true);
    else if (engine::Rigidbody* minerBody = PlayerController::Rigidbody()) minerBody->SetIsKinematic(true);
    engine::Transform& miner = player->transform();
    const glm::vec3 walkIn = PlayerController::BeginLiftWalkIn(transform().position());
    currentPointMovement = walkIn;
    engine::Ref<LiftController> self(this);
    movementLift = engine::Tweens::Move(miner, walkIn, glm::length(walkIn - miner.position()) / m)
                       .OnComplete([self, thisIndex, nextIndex] {
                           if (LiftController* lift = self.Get()) lift->Board(thisIndex, nextIndex);
                       });
    return true;
}

void LiftController::Board(int thisIndex, int nextIndex) {
    PlayerController* player = PlayerController::Object();
    if (!player) return;
    const float m = PlayerController::Multiply();
    engine::Transform& miner = player->transform();
    if (StickmanController* stick = PlayerController::StickmanController()) {
        stick->SetSpeedMoveValue(0.0f);
        stick->SetIdle();
    }
    engine::Ref<engine::GameObject> minerRef(&miner.gameObject());
    engine::Tweens::Rotate(miner, glm::vec3(0.0f, 180.0f, 0.0f), 0.15f / m).OnComplete([minerRef] {
        if (engine::GameObject* go = minerRef.Get()) CameraFollow::SetParent(&go->transform());
    });
    // A third of the distance sets the timing: stops 9 apart give d = 3, so with LiftSpeed and
    // Multiply at 1 the ride takes 3 seconds and the particles appear after 1.2.
    const float d = glm::length(StopPosition(thisIndex) - StopPosition(nextIndex)) / 3.0f;
    engine::Ref<LiftController> self(this);
    engine::Tweens::DelayedCall(
        d * 0.4f / m,
        [self] {
            LiftController* lift = self.Get();
            if (!lift) return;
            for (const auto& particle : lift->particles)
                if (engine::GameObject* p = particle.Get()) {
                    // CompleteLiftMovement shrinks the particles to zero, so the scale is restored
                    // for the next ride.
                    p->transform().SetLocalScale(glm::vec3(1.0f));
                    p->SetActive(true);
                }
        },
        true, this);
    WorldSounds::LiftEnter();
    const glm::vec3 stop = StopPosition(nextIndex);
    currentPointMovement = stop;
    movementLift = engine::Tweens::MoveAxis(transform(), engine::TweenAxis::Y, stop.y, d / LiftSpeed() / m)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([self, thisIndex, nextIndex] {
                           if (LiftController* lift = self.Get()) lift->Arrive(thisIndex, nextIndex);
                       });
    miner.SetParent(&transform());
}

void LiftController::Arrive(int thisIndex, int nextIndex) {
    // A held input of 0.6 continues a ride but could not start one. When another leg starts, the
    // cleanup is skipped and he stays kinematic.
    if (std::abs(PlayerInput::Vertical()) > kContinueThreshold && SelectNextFloor(nextIndex)) return;
    CompleteLiftMovement(thisIndex, nextIndex);
}

void LiftController::CompleteLiftMovement(int thisIndex, int nextIndex) {
    EventManager::OnTeleportInteractable.Invoke(true);
    CameraFollow::SetDefaultParent();
    WorldSounds::LiftExit();
    for (const auto& particle : particles)
        if (engine::GameObject* p = particle.Get()) engine::Tweens::Scale(p->transform(), 0.0f, 0.5f);
    if (thisIndex == 1 && nextIndex == 0 && offsetFloor == 0) {
        GameController::PlayerBase(true);
        engine::Log::Info("#STAIRS set true");
        isFirstFloor = true;
    }
    PlayerController::SetLiftMovement(false);
    if (engine::Rigidbody* body = playerRB.Get()) {
        engine::Transform& miner = body->transform();
        // ContinueTween runs this for every listed cabin, so only the one carrying him lets go.
        if (miner.parent() == &transform()) miner.SetParent(nullptr);
        body->SetIsKinematic(false);
    }
}

void LiftController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Coming back within the second keeps isFirstFloor, so stepping out and in does not start the
    // automatic descent.
    if (delaySetOff.IsActive()) delaySetOff.Kill();
    isPlayer = true;
    playerRB = other.attachedRigidbody();
}

void LiftController::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::Rigidbody* body = playerRB.Get();
    // A kinematic body is still being moved by a ride; only a miner walking out starts the
    // one-second reset.
    if (body && !body->isKinematic()) {
        engine::Ref<LiftController> self(this);
        delaySetOff = engine::Tweens::DelayedCall(
            1.0f,
            [self] {
                if (LiftController* lift = self.Get()) {
                    lift->isFirstFloor = false;
                    engine::Log::Info("#STAIRS Exit");
                }
            },
            true, this);
    }
    isPlayer = false;
    playerRB.Reset();
}

}  // namespace game
