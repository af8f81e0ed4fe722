/*
 * Turns the current tank level into a uniform scale on the tank model, and does nothing while the
 * controller or the model is absent.
 */
#include "game/economy/BalonVisualController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"

namespace game {

float BalonVisualController::ScaleFor(int balonLevel) {
    const GameSettingsData& data = GameSettings::Data();
    // With a multiplier of 0.5 and a maximum of 3, level 4 gives s = 2 and a scale of 1.2, and
    // level 10 stops at 1.3. The inner max keeps the upper bound from falling below 0, which clamp
    // requires.
    const float s = std::clamp(data.MultiplyBalonScale() * static_cast<float>(balonLevel), 0.0f,
                               std::max(0.0f, data.MaxBalonScale()));
    return 1.0f + s * 0.1f;
}

void BalonVisualController::UpgradeScaleBalon() {
    BalonVisualController* self = Instance();
    engine::GameObject* tank = self ? self->balon.Get() : nullptr;
    if (!tank) return;
    tank->transform().SetLocalScale(glm::vec3(ScaleFor(GameController::GameBalonLevel)));
}

}  // namespace game
