// MinerGround: the miner's ground probe. Every frame it looks for ground in an oriented box in front
// of him; while there is some he plays the attack, and each strike of the swing switches the hit
// sphere on. Scene singleton on the miner.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/MiningLayers.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace game {

class MinerAnimator;
class PlayerAnimatorController;

class MinerGround : public Singleton<MinerGround> {
public:
    engine::Ref<GroundDetector> pick;
    uint32_t ground = MiningLayers::GroundMask;
    glm::vec3 offset{0.0f, 0.9f, 0.55f};
    glm::vec3 size{0.5f, 1.4f, 0.5f};

    static GroundDetector* Detector();
    static bool Mine();
    static void MultiplySpeed(float value);
    static void StopMine();
    static void StartMine();
    // Where the miner is: the player controller's position, or the probe's own object in a mine
    // built without one; nothing when neither exists.
    static std::optional<glm::vec3> MinerPosition();

    // Animation events of the attack swing.
    void PickOn();
    void PickOff();

    // One probe check (what Update runs), exposed for tests and measurements.
    bool Probe();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    PlayerAnimatorController* Front() const;

    bool isMine = false;
    engine::Ref<MinerAnimator> animator;
};

}  // namespace game
