// PickController: one pick model and its three attachment states (hand at rest, hand mid-swing,
// back). Lives below the miner's figure; the animation front switches every pick at once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/TypeAnim.h"

#include <glm/glm.hpp>

namespace game {

class PickController : public engine::Behaviour {
public:
    struct PickState {
        engine::Ref<engine::GameObject> parent;
        glm::vec3 localPosition{0.0f};
        glm::vec3 localRotate{0.0f};  // Euler degrees
    };

    engine::Ref<engine::GameObject> pick;  // the pick model
    TypeAnim select = TypeAnim::HandIdle;
    PickState handIdle;
    PickState handAttack;
    PickState spine;

    void SetHandIdle() { Apply(TypeAnim::HandIdle, handIdle); }
    void SetHandAttack() { Apply(TypeAnim::HandAttack, handAttack); }
    void SetSpine() { Apply(TypeAnim::Spine, spine); }

private:
    void Apply(TypeAnim type, const PickState& state);
};

}  // namespace game
