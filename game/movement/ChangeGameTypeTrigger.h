// ChangeGameTypeTrigger: the trigger volume at the mine entrance. Walking in at its height from the
// surface switches to the mine; walking out at its height while in the mine switches back.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ChangeGameTypeTrigger : public engine::Behaviour {
public:
    static constexpr float kHeightTolerance = 0.2f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool AtEntranceHeight(const engine::Collider& other) const;
};

}  // namespace game
