/*
 * Runs the speed booster on top of Booster, setting PlayerController's multiplier for its duration
 * and reporting to the UI.
 */
#include "game/economy/SpeedBonus.h"

#include "game/economy/SpeedBonusUI.h"
#include "game/movement/PlayerController.h"

namespace game {

void SpeedBonus::Initialize(std::vector<engine::Ref<engine::GameObject>> effects) {
    Booster::Initialize(std::move(effects));
    SpeedBonusUI::InitUIBoost(static_cast<int>(timer));
    PlayerController::SetMultiply(SafeFactor(multiply, "speed"));
}

void SpeedBonus::DestroyBooster() {
    Booster::DestroyBooster();
    // Set to 1 outright, not divided by multiply, so ending twice still gives normal speed.
    PlayerController::SetMultiply(1.0f);
    SpeedBonusUI::BoostEnd();
}

void SpeedBonus::Update(float timeStep) {
    Booster::Update(timeStep);
    if (IsRunning()) SpeedBonusUI::Update(static_cast<int>(timer));
}

}  // namespace game
