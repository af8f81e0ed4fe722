/*
 * Switches the game type as the miner crosses the entrance; entering acts only on the surface,
 * leaving only in the mine.
 */
#include "game/movement/ChangeGameTypeTrigger.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"

namespace game {

// Compares object heights: a miner 0.1 above or below the trigger counts, one passing 0.2 or more
// away does not.
bool ChangeGameTypeTrigger::AtEntranceHeight(const engine::Collider& other) const {
    return std::abs(other.transform().position().y - transform().position().y) < kHeightTolerance;
}

void ChangeGameTypeTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameController::GetGameType() == GameType::Base && AtEntranceHeight(other)) GameController::PlayerMine();
}

void ChangeGameTypeTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameController::GetGameType() == GameType::Mine && AtEntranceHeight(other)) GameController::PlayerBase(true);
}

}  // namespace game
