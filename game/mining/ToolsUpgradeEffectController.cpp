#include "game/mining/ToolsUpgradeEffectController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/movement/PlayerController.h"

namespace game {

engine::ParticleBurst& ToolsUpgradeEffectController::Make(const engine::BurstSettings& settings, const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name, &transform());
    auto& burst = go.AddComponent<engine::ParticleBurst>();
    burst.settings = settings;
    go.SetActive(false);
    return burst;
}

void ToolsUpgradeEffectController::Awake() {
    for (int i = 0; i < sizePool; ++i) {
        balonPool.emplace_back(Make(balon, "BalonUpgradeEffect"));
        pickPool.emplace_back(Make(pick, "PickUpgradeEffect"));
    }
}

void ToolsUpgradeEffectController::Play(std::vector<engine::Ref<engine::ParticleBurst>>& pool,
                                        const engine::BurstSettings& settings, const char* name) {
    std::erase_if(pool, [](const auto& r) { return !r; });
    engine::ParticleBurst* burst = nullptr;
    if (!pool.empty()) {
        burst = pool.front().Get();
        pool.erase(pool.begin());
    } else {
        burst = &Make(settings, name);  // an empty pool never fails a request
    }
    burst->gameObject().SetActive(true);
    burst->transform().SetPosition(PlayerController::Position());
    burst->Emit();
    ++played_;
    engine::Ref<engine::ParticleBurst> ref(burst);
    engine::Ref<ToolsUpgradeEffectController> self(this);
    const bool isPick = &pool == &pickPool;
    engine::Tweens::DelayedCall(
        settings.lifetime,
        [ref, self, isPick] {
            ToolsUpgradeEffectController* c = self.Get();
            engine::ParticleBurst* b = ref.Get();
            if (!c || !b) return;
            b->gameObject().SetActive(false);
            (isPick ? c->pickPool : c->balonPool).push_back(ref);
        },
        true, this);
}

void ToolsUpgradeEffectController::PickUpgrade() {
    if (ToolsUpgradeEffectController* c = Instance()) c->Play(c->pickPool, c->pick, "PickUpgradeEffect");
}

void ToolsUpgradeEffectController::BalonUpgrade() {
    if (ToolsUpgradeEffectController* c = Instance()) c->Play(c->balonPool, c->balon, "BalonUpgradeEffect");
}

}  // namespace game
