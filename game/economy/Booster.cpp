/*
 * Carries a booster through one use: Initialize shows the effects and fills the timer, Update
 * drains it, and DestroyBooster announces the end and hides the effects. The running_ flag makes
 * Update ignore a booster that has not started or has already ended.
 */
#include "game/economy/Booster.h"

#include "engine/core/Log.h"
#include "engine/scene_render/ParticleBurst.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace game {

void Booster::Initialize(std::vector<engine::Ref<engine::GameObject>> effects) {
    particles = std::move(effects);
    for (auto& p : particles)
        if (engine::GameObject* go = p.Get()) {
            go->SetActive(true);
            if (auto* burst = go->GetComponent<engine::ParticleBurst>()) burst->Emit();
        }
    timer = DefaultTime;
    running_ = true;
}

void Booster::DestroyBooster() {
    running_ = false;
    if (OnDestroyBonus) OnDestroyBonus();
    for (auto& p : particles) {
        engine::GameObject* go = p.Get();
        if (!go) continue;
        go->SetActive(false);
        // The delayed call keeps a Ref instead of the raw pointer, so an effect that is gone after
        // the half second is skipped.
        engine::Ref<engine::GameObject> effect = p;
        engine::Tweens::DelayedCall(kEffectRestoreSeconds, [effect] {
            if (engine::GameObject* e = effect.Get()) e->SetActive(true);
        });
    }
}

void Booster::Update(float timeStep) {
    if (!running_) return;
    timer -= timeStep;
    if (timer <= 0.0f) DestroyBooster();
}

float Booster::SafeFactor(float multiply, const char* kind) {
    // NaN fails the comparison with 0; infinity passes it and needs the isfinite test.
    if (multiply > 0.0f && std::isfinite(multiply)) return multiply;
    engine::Log::Error("Booster: the {} factor {} would stop the miner; the booster runs at 1", kind, multiply);
    return 1.0f;
}

}  // namespace game
