/*
 * Runs the damage booster on top of Booster: a start sets the GroundDetector's factor, an end puts
 * it back to 1, and the UI is told of both.
 */
#include "game/economy/PowerBonus.h"

#include "game/economy/PowerBonusUI.h"
#include "game/mining/GroundDetector.h"

namespace game {

void PowerBonus::Initialize(std::vector<engine::Ref<engine::GameObject>> effects) {
    Booster::Initialize(std::move(effects));
    if (GroundDetector* detector = GroundDetector::Instance()) detector->Multiply(SafeFactor(multiply, "power"));
    PowerBonusUI::InitUIBoost(static_cast<int>(timer));
}

void PowerBonus::DestroyBooster() {
    Booster::DestroyBooster();
    if (GroundDetector* detector = GroundDetector::Instance()) detector->Multiply(1.0f);
    PowerBonusUI::BoostEnd();
}

void PowerBonus::Update(float timeStep) {
    Booster::Update(timeStep);
    // Asked after the base update, so a tick that ends the booster does not refresh the countdown.
    if (IsRunning()) PowerBonusUI::Update(static_cast<int>(timer));
}

}  // namespace game
