/*
 * Starts the hum when the miner enters and runs a coroutine that sets its volume from his distance
 * each frame, until leaving clears isPlayer and the loop ends.
 */
#include "game/economy/IdleIncomeSound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/WorldSounds.h"

namespace game {

// Falls linearly from 1 at the centre to 0 at the radius: with radius 4, a distance of 1 gives
// 0.75. A radius of zero or less returns silence before the division.
float IdleIncomeSound::VolumeAt(float distance) const {
    const float radius = multiplyScale * transform().lossyScale().x / 2.0f;
    if (radius <= 0.0f) return 0.0f;
    return std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

void IdleIncomeSound::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    WorldSounds::OnIdleIncomeEnter();
    // Must be set before the coroutine starts, or its loop could end at the first test.
    isPlayer = true;
    StartCoroutine(FollowVolume(), "FollowVolume");
}

void IdleIncomeSound::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    WorldSounds::InIdleIncomeExit();
    isPlayer = false;
}

engine::Routine IdleIncomeSound::FollowVolume() {
    while (isPlayer) {
        WorldSounds::SetVolumeIdleIncome(VolumeAt(glm::distance(PlayerController::Position(), transform().position())));
        co_await engine::NextFrame{};
    }
}

}  // namespace game
