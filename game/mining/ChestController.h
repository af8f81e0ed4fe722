// ChestController: a chest with a lid, opened by the pick: the lid swings open, sparkles rise, the
// item comes out, and a moment later the chest shrinks away.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/OpenableLevelEnvironment.h"

#include <glm/glm.hpp>

namespace game {

class ChestController : public OpenableLevelEnvironment {
public:
    engine::Ref<engine::GameObject> cap;
    glm::vec3 capEndRotate{110.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> particle;  // found among its children at start when not set

    void Start() override;
    void OpenChestAnimation() override;

    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kShrinkDelay = 1.5f;
    static constexpr float kShrinkSeconds = 0.5f;
};

}  // namespace game
