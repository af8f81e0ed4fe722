// ToolsUpgradeEffectController: the burst at the miner's feet when the pick or the balloon tank is
// upgraded. Scene singleton of every level scene; keeps a pool of burst objects of each kind.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene_render/ParticleBurst.h"
#include "game/flow/Singleton.h"

namespace game {

class ToolsUpgradeEffectController : public Singleton<ToolsUpgradeEffectController> {
public:
    engine::BurstSettings balon{40, {0.25f, 0.6f, 1.0f, 1.0f}, 3.5f, 0.16f, 0.9f, -6.0f, {0.0f, 1.5f, 0.0f}};
    engine::BurstSettings pick{40, {1.0f, 0.8f, 0.25f, 1.0f}, 3.5f, 0.16f, 0.9f, -6.0f, {0.0f, 1.5f, 0.0f}};
    int sizePool = 2;
    std::vector<engine::Ref<engine::ParticleBurst>> balonPool;
    std::vector<engine::Ref<engine::ParticleBurst>> pickPool;

    static void PickUpgrade();
    static void BalonUpgrade();

    void Awake() override;
    int Played() const { return played_; }

private:
    void Play(std::vector<engine::Ref<engine::ParticleBurst>>& pool, const engine::BurstSettings& settings,
              const char* name);
    engine::ParticleBurst& Make(const engine::BurstSettings& settings, const char* name);
    int played_ = 0;
};

}  // namespace game
