// ParticleBurst: simple bursts of round particles that fly out, fall and fade (hit dust, sparkles).
// As a component it emits at its object's position; the RenderSystem also keeps one free-standing
// burst for effects without an object. Particles are stepped and gathered by the RenderSystem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct BurstSettings {
    int count = 12;
    glm::vec4 colour{0.8f, 0.7f, 0.5f, 1.0f};
    float speed = 2.5f;                // initial speed, each particle between half and all of it
    float size = 0.12f;                // diameter at birth; shrinks to 40% by the end
    float lifetime = 0.6f;             // seconds
    float gravity = -9.0f;             // y acceleration
    glm::vec3 bias{0.0f, 1.0f, 0.0f};  // added to the random direction before normalising
};

// The particles of any number of bursts; plain data stepped by its owner.
class ParticlePool {
public:
    void Emit(const glm::vec3& position, const BurstSettings& settings, Rng& rng);
    void Step(float dt);
    void Append(std::vector<Particle>& out) const;
    std::size_t Alive() const { return particles_.size(); }
    void Clear() { particles_.clear(); }
    // A safety cap so a runaway emitter cannot grow without bound; the oldest go first.
    static constexpr std::size_t kMaxParticles = 20000;

private:
    struct Live {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 colour;
        float size;
        float age;
        float lifetime;
        float gravity;
    };
    std::vector<Live> particles_;
};

class ParticleBurst : public Behaviour {
public:
    BurstSettings settings;
    // Emits settings.count particles at the object's position.
    void Emit();
    void Emit(int count);
    ParticlePool& Pool() { return pool_; }
    const ParticlePool& Pool() const { return pool_; }

    void OnEnable() override;
    void OnDisable() override;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t registryIndex = npos;

private:
    ParticlePool pool_;
};

}  // namespace engine
