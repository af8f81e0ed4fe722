#include "engine/scene_render/ParticleBurst.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/RenderSystem.h"

namespace engine {

void ParticlePool::Emit(const glm::vec3& position, const BurstSettings& s, Rng& rng) {
    const int count = std::max(0, s.count);
    if (particles_.size() + static_cast<std::size_t>(count) > kMaxParticles) {
        const std::size_t drop =
            std::min(particles_.size(), particles_.size() + static_cast<std::size_t>(count) - kMaxParticles);
        // New particles go to the back, so the front holds the oldest: with 19995 alive and 12 to
        // come, 7 are dropped.
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    for (int i = 0; i < count; ++i) {
        glm::vec3 dir = rng.InsideUnitSphere() + s.bias;
        const float len = glm::length(dir);
        // When the bias cancels the random direction there is nothing to normalise, so the
        // particle goes straight up.
        dir = len > 1e-4f ? dir / len : glm::vec3(0, 1, 0);
        const float speed = s.speed * rng.Range(0.5f, 1.0f);
        // The floor of 0.01 s keeps the lifetime above zero, as Append divides by it.
        particles_.push_back({position, dir * speed, s.colour, s.size, 0.0f,
                              std::max(0.01f, s.lifetime * rng.Range(0.7f, 1.0f)), s.gravity});
    }
}

void ParticlePool::Step(float dt) {
    if (dt <= 0.0f) return;
    for (Live& p : particles_) {
        p.age += dt;
        p.velocity.y += p.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the expired ones here keeps the fade factor in Append above 0.
    std::erase_if(particles_, [](const Live& p) { return p.age >= p.lifetime; });
}

void ParticlePool::Append(std::vector<Particle>& out) const {
    for (const Live& p : particles_) {
        // Halfway through its life a particle has k = 0.5: 70% of its size and half its alpha.
        const float k = 1.0f - p.age / p.lifetime;
        glm::vec4 c = p.colour;
        c.a *= k;
        out.push_back({p.position, p.size * (0.4f + 0.6f * k), c});
    }
}

void ParticleBurst::Emit() { Emit(settings.count); }

void ParticleBurst::Emit(int count) {
    // Works on a copy, so a one-off count does not change the component's settings.
    BurstSettings s = settings;
    s.count = count;
    pool_.Emit(transform().position(), s, Random::Stream());
}

void ParticleBurst::OnEnable() { Runtime::Current().Module<RenderSystem>().Add(*this); }

void ParticleBurst::OnDisable() {
    // A disabled burst is no longer stepped, so leftovers would reappear frozen in mid-flight when
    // it is enabled again.
    pool_.Clear();
    if (Runtime::HasCurrent())
        if (auto* rs = Runtime::Current().FindModule<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
