/*
 * Filters physics overlaps by the Player tag, so other bodies raise nothing, and reports both
 * entry and exit through the single OnPlayer action.
 */
#include "game/movement/OnPlayerTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void OnPlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::Log::Info("Player enter to trigger");
    OnPlayer.Invoke(&other);
}

void OnPlayerTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    OnPlayer.Invoke(nullptr);
}

}  // namespace game
