// BalonVisualController: sizes the oil tank model on the miner's back for the current tank level
// (a scene singleton). The level start-up, the tank upgrade and the debug menu call it.
#pragma once

#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class BalonVisualController : public Singleton<BalonVisualController> {
public:
    engine::Ref<engine::GameObject> balon;  // the tank model

    static void UpgradeScaleBalon();
    // The tank's local scale factor for a tank level: 1 + clamp(multiply × level, 0, max) × 0.1.
    static float ScaleFor(int balonLevel);
};

}  // namespace game
