// GroundDetector: the pick's hit sphere (a sphere trigger on its own object). Follows the pick model,
// carries the strike damage and throttles hit particles. Scene singleton, switched on by the attack
// animation at each strike and off at the end of the swing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/flow/Singleton.h"

#include <glm/glm.hpp>

#include <optional>

namespace game {

class GroundDetector : public Singleton<GroundDetector> {
public:
    engine::Template hitParticleTemplate;
    engine::Ref<engine::GameObject> followTransform;  // the pick model point the sphere follows
    double damage = 1.0;  // the pick's strength (public: the game spine sets it at start-up)

    double Damage() const { return damage; }
    void Damage(double value) { damage = value; }
    float Multiply() const { return multiplyDamage; }
    void Multiply(float value) { multiplyDamage = value; }

    // First hand-over wins until the particles are shown.
    static void SetPositionParticles(const glm::vec3& position);
    // The hit sphere's world position (the origin when there is none).
    static glm::vec3 Position();

    bool HasPendingParticles() const { return lastPointCollision.has_value(); }
    int ParticlesShown() const { return particlesShown_; }

    void Update() override;

    static constexpr float kParticlePause = 0.1f;

private:
    void Follow();
    void Particles(float dt);

    std::optional<glm::vec3> lastPointCollision;
    float timer = 0.0f;
    float multiplyDamage = 1.0f;
    int particlesShown_ = 0;
};

}  // namespace game
