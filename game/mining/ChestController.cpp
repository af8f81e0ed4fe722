#include "game/mining/ChestController.h"

#include "engine/scene_render/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "game/mining/ChestItem.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

void ChestController::Start() {
    // An effect assigned beforehand is kept; the search only fills an empty reference.
    if (!particle)
        if (auto* burst = gameObject().GetComponentInChildren<engine::ParticleBurst>(true))
            particle = engine::Ref<engine::GameObject>(&burst->gameObject());
}

void ChestController::OpenChestAnimation() {
    if (isUsedChest) return;
    MarkOpened();
    GameplaySounds::OnHittingChest();
    if (engine::GameObject* p = particle.Get()) {
        p->SetActive(true);
        p->transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(p->transform(), 1.0f, kOpenSeconds);
        if (auto* burst = p->GetComponent<engine::ParticleBurst>()) burst->Emit();
    }
    engine::Ref<ChestController> self(this);
    auto release = [self] {
        ChestController* chest = self.Get();
        if (!chest) return;
        ChestItem* released = chest->InstantiateItem();
        if (engine::GameObject* p = chest->particle.Get())
            if (released) p->transform().SetParent(&released->transform(), true);
        engine::Tweens::DelayedCall(
            kShrinkDelay,
            [self] {
                ChestController* c = self.Get();
                if (!c) return;
                engine::Tweens::Scale(c->transform(), 0.0f, kShrinkSeconds).OnComplete([self] {
                    if (ChestController* done = self.Get()) done->gameObject().SetActive(false);
                });
            },
            true, &chest->gameObject());
    };
    if (engine::GameObject* lid = cap.Get())
        engine::Tweens::LocalRotate(lid->transform(), capEndRotate, kOpenSeconds)
            .SetEase(engine::Ease::OutBounce)
            .OnComplete(release);
    else release();
}

}  // namespace game
