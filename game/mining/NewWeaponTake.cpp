/*
 * Gives the miner a new pick when an object tagged Player touches the chest, raising the pick
 * level and updating damage and visuals to match.
 */
#include "game/mining/NewWeaponTake.h"

#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/PickVisualController.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

void NewWeaponTake::OnTriggerEnter(engine::Collider& other) {
    if (isUsedChest || !other.gameObject().CompareTag("Player")) return;
    OpenChestAnimation();
}

void NewWeaponTake::OpenChestAnimation() {
    if (isUsedChest) return;
    if (engine::GameObject* model = pick.Get()) model->SetActive(false);
    // Raised before the lookup below, so the detector gets the damage of the new level, not the
    // old one.
    GameController::GamePickLevel += countLevelUpdate;
    if (GroundDetector* detector = GroundDetector::Instance())
        detector->Damage(GameSettings::GetPick(GameController::GamePickLevel).ProductionUpgrade);
    PickVisualController::SetActiveNewPick(indexPick);
    MarkOpened();
    GameplaySounds::OnGettingNewWeapon();
}

}  // namespace game
