// ChestRigidbodyController: a box of loose planks, opened by the pick: the box falls apart, the
// item comes out, and the pieces shrink away.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_render/ParticleBurst.h"
#include "game/mining/OpenableLevelEnvironment.h"

#include <vector>

namespace game {

class ChestRigidbodyController : public OpenableLevelEnvironment {
public:
    std::vector<engine::Ref<engine::Rigidbody>> shard;  // the pieces, kinematic until opened
    engine::Ref<engine::ParticleBurst> rise;

    void OpenChestAnimation() override;

    static constexpr float kShrinkDelay = 1.0f;
    static constexpr float kShrinkSeconds = 1.0f;
};

}  // namespace game
