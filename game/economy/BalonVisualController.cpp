#include "game/economy/BalonVisualController.h"

#include <algorithm>

#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"

namespace game {

float BalonVisualController::ScaleFor(int level) {
    const GameSettingsData& s = GameSettings::Data();
    const float grow = std::clamp(s.MultiplyBalonScale() * static_cast<float>(level), 0.0f, std::max(s.MaxBalonScale(), 0.0f));
    return 1.0f + grow * 0.1f;
}

void BalonVisualController::Awake() { UpdateBag(); }

void BalonVisualController::UpdateBag() {
    if (engine::GameObject* model = balon.Get())
        model->transform().SetLocalScale(glm::vec3(ScaleFor(GameController::GameBalonLevel)));
}

void BalonVisualController::UpgradeScaleBalon() {
    if (BalonVisualController* c = Instance()) c->UpdateBag();
}

}  // namespace game
