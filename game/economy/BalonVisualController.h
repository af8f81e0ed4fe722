// BalonVisualController: sizes the oil tank model on the miner's back for the current tank level
// (a scene singleton). The level start-up, the tank upgrade and the debug menu call it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class BalonVisualController : public Singleton<BalonVisualController> {
public:
    engine::Ref<engine::GameObject> balon;  // the tank model

    // The tank's strap point on the miner: his upper back, under his head. The canister hangs down
    // and back from it, so however big it grows it never comes over his head.
    static constexpr glm::vec3 kStrapPoint{0.0f, 1.3f, -0.06f};

    // Puts the tank on the miner's back and this controller on him; returns the tank.
    static engine::GameObject& Hang(engine::GameObject& miner);
    static void UpgradeScaleBalon();
    // The tank's local scale factor for a tank level: 1 + clamp(multiply × level, 0, max) × 0.1.
    static float ScaleFor(int balonLevel);
};

}  // namespace game
