/*
 * Turns the player's trigger contacts into one callback, with the arrival step virtual so that a
 * subclass can change what counts as arriving.
 */
#include "game/movement/StairsTriggerEnter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

std::vector<glm::vec3> StairsTriggerEnter::ExitPoint() const {
    std::vector<glm::vec3> points;
    for (const auto& point : exitPoint)
        if (engine::GameObject* object = point.Get()) points.push_back(object->transform().position());
    // Keeps the result non-empty even when no reference resolves, so a caller may read the first
    // point.
    if (points.empty()) points.push_back(transform().position());
    return points;
}

void StairsTriggerEnter::Raise(StairsTriggerEnter* trigger) {
    if (OnTrigger) OnTrigger(trigger);
}

void StairsTriggerEnter::OnTriggerPlayer(engine::Collider& /*other*/) { Raise(this); }

void StairsTriggerEnter::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Only a miner arriving at the landing's own height counts; one riding past does not.
    if (std::abs(transform().position().y - other.transform().position().y) < 0.2f) OnTriggerPlayer(other);
}

void StairsTriggerEnter::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // No height test here: a player who entered at another height still raises null on leaving.
    Raise(nullptr);
}

}  // namespace game
