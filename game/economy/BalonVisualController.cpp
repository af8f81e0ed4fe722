#include "game/economy/BalonVisualController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/presentation/Models.h"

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

engine::GameObject& BalonVisualController::Hang(engine::GameObject& miner) {
    engine::GameObject& tank = engine::GameObject::Create("Balon", &miner.transform());
    tank.transform().SetLocalPosition(kStrapPoint);
    // The miner turns left by mirroring: the canister is drawn from both sides.
    if (engine::MeshRenderer* r = Models::Give(tank, ModelKind::BackTank)) r->material.doubleSided = true;
    miner.AddComponent<BalonVisualController>().balon = engine::Ref<engine::GameObject>(tank);
    return tank;
}

void BalonVisualController::UpgradeScaleBalon() {
    BalonVisualController* self = Instance();
    engine::GameObject* tank = self ? self->balon.Get() : nullptr;
    if (!tank) return;
    tank->transform().SetLocalScale(glm::vec3(ScaleFor(GameController::GameBalonLevel)));
}

}  // namespace game
