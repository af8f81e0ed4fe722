#include "game/mining/ChestRigidbodyController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

void ChestRigidbodyController::OpenChestAnimation() {
    if (isUsedChest) return;
    MarkOpened();
    GameplaySounds::OnHittingBox();
    SpawnItem();
    if (engine::ParticleBurst* r = rise.Get()) r->gameObject().SetActive(false);
    for (auto& piece : shard)
        if (engine::Rigidbody* body = piece.Get()) {
            // The pieces fall apart: their colliders come back on, on the opened layer.
            if (auto* c = body->gameObject().GetComponent<engine::Collider>()) c->SetEnabled(true);
            body->SetIsKinematic(false);
        }
    engine::Ref<ChestRigidbodyController> self(this);
    engine::Tweens::DelayedCall(
        kShrinkDelay,
        [self] {
            ChestRigidbodyController* box = self.Get();
            if (!box) return;
            for (auto& piece : box->shard)
                if (engine::Rigidbody* body = piece.Get())
                    engine::Tweens::Scale(body->transform(), 0.0f, kShrinkSeconds);
            engine::Tweens::DelayedCall(
                kShrinkSeconds,
                [self] {
                    if (ChestRigidbodyController* b = self.Get()) b->gameObject().SetActive(false);
                },
                true, &box->gameObject());
        },
        true, &gameObject());
}

}  // namespace game
