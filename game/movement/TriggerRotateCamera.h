// TriggerRotateCamera: a trigger volume in a bent passage. The miner entering it turns the camera
// 90 degrees (or back) and is walked, out of the player's hands, to the point where the passage
// goes on along the new axis.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class TriggerRotateCamera : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::GameObject> defaultPoint;
    engine::Ref<engine::GameObject> sidePoint;

    bool isUsedTrigger = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
