// BalonVisualController: the balloon tank on the miner's back; its model grows with the tank level
// up to the balance's cap. Scene singleton; the game start-up, every tank upgrade and the debug
// menu resize it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

namespace game {

class BalonVisualController : public Singleton<BalonVisualController> {
public:
    engine::Ref<engine::GameObject> balon;  // the tank model

    static void UpgradeScaleBalon();
    // The tank's scale at a level: 1 + clamp(MultiplyBalonScale x level, 0, MaxBalonScale) x 0.1.
    static float ScaleFor(int level);

    void Awake() override;

private:
    void UpdateBag();
};

}  // namespace game
