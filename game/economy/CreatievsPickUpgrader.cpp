/*
 * Raises the pick five levels on one click and swaps the pick models.
 */
#include "game/economy/CreatievsPickUpgrader.h"

#if DEEPISLE_DEBUG_TOOLS

#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/mining/GroundDetector.h"

namespace game {

void CreatievsPickUpgrader::OnClick() {
    for (int i = 0; i < 5; ++i) {
        GameController::GamePickLevel += 1;
        // Each level's ProductionUpgrade is passed on by itself: starting at level 3, the detector
        // gets those of levels 4 to 8 in turn.
        if (GroundDetector* d = GroundDetector::Instance())
            d->Damage(GameSettings::GetPick(GameController::GamePickLevel).ProductionUpgrade);
    }
    if (defaultPick) defaultPick->SetActive(false);
    if (upgradePick) upgradePick->SetActive(true);
}

}  // namespace game

#endif
