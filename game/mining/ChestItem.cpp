/*
 * Carries a released find to the miner in two legs: a tweened rise, then a coroutine flight.
 * StartMoveObject marks the item released and ends in OnEndMoveUp, which starts the flight; when
 * that ends, the item is destroyed. The released and paid flags together decide whether PayNow
 * still has anything to do.
 */
#include "game/mining/ChestItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/GameplaySounds.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void ChestItem::StartMoveObject(bool moveImmediately) {
    MarkReleased();
    GameplaySounds::OnChestItemFalling();
    const float seconds = RiseSeconds(moveImmediately);
    const glm::vec3 top = transform().position() + glm::vec3(0.0f, kRiseHeight, 0.0f);
    engine::Ref<ChestItem> self(this);
    // With no rise time OnEndMoveUp runs inside this call, so the flight has begun before the
    // caller gets control back.
    if (seconds <= 0.0f) {
        transform().SetPosition(top);
        OnEndMoveUp();
        return;
    }
    // The item may be destroyed during the rise, so the callback holds a Ref and looks it up
    // again.
    engine::Tweens::Move(transform(), top, seconds).OnComplete([self] {
        if (ChestItem* item = self.Get()) item->OnEndMoveUp();
    });
}

void ChestItem::OnEndMoveUp() {
    engine::Ref<ChestItem> self(this);
    FlyToPlayer(transform(), [self] {
        if (ChestItem* item = self.Get()) engine::Runtime::Destroy(item->gameObject());
    });
}

void ChestItem::Update() {
    const float angle = glm::radians(speedRotate * engine::Time::deltaTime());
    transform().SetRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)) * transform().rotation());
}

void ChestItem::FlyToPlayer(engine::Transform& part, std::function<void()> done) {
    StartCoroutine(Flight(&part, std::move(done)));
}

engine::Routine ChestItem::Flight(engine::Transform* part, std::function<void()> done) {
    // The part can be destroyed while the routine is suspended, so the raw pointer is used only
    // before the first wait; the Ref is tested after each one.
    engine::Ref<engine::GameObject> partObject(&part->gameObject());
    const glm::vec3 start = part->position();
    float elapsed = 0.0f;
    while (elapsed < kFlightSeconds) {
        co_await engine::NextFrame{};
        if (!partObject) co_return;
        elapsed += engine::Time::deltaTime();
        // The target is read anew each frame, so a walking miner is still met. The blend runs from
        // the fixed start: at 0.175 of 0.35 seconds the part is halfway to where the miner is now.
        const glm::vec3 target = PlayerController::Position() + glm::vec3(0.0f, 1.0f, 0.0f);
        partObject->transform().SetPosition(glm::mix(start, target, std::min(elapsed / kFlightSeconds, 1.0f)));
    }
    const bool isSelf = partObject.Get() == &gameObject();
    if (!isSelf) partObject->SetActive(false);
    if (isSelf) OnItemPathEnded();
    if (done) done();
    // The item's own object stays active until it is destroyed: its routines must finish.
}

bool ChestItem::PayNow() {
    // A pause followed by a quit pays once, since the second call finds the item already paid.
    if (paid_ || !released_) return false;
    PayRemainder();
    paid_ = true;
    return true;
}

}  // namespace game
