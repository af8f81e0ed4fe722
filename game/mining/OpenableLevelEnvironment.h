// OpenableLevelEnvironment: a thing in the mine the miner opens for a reward (chest, box, trolley,
// bundle, pick lying about). Hand-placed ones are the level's LevelEnvironments, saved by their
// used flag; the chest spawner places more. Reacts to triggers on the main loop.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <glm/glm.hpp>

namespace engine {
class Collider;
}

namespace game {

class ChestItem;

class OpenableLevelEnvironment : public engine::Behaviour {
public:
    // Chests and boxes make a fresh item from this template; trolleys and bundles carry theirs as a
    // child (`item`).
    engine::Template itemTemplate;
    engine::Ref<ChestItem> item;
    bool isUsedChest = false;
    glm::vec3 itemOffset{0.0f, 0.6f, 0.0f};  // where the item comes out, above the object's foot

    virtual void OpenChestAnimation();
    virtual void SpawnItem();
    // A copy of the item template at the object, rising; while the miner has no teleport stone the
    // stone comes out instead.
    virtual ChestItem* InstantiateItem();
    // Opened by the pick's hit sphere.
    void OnTriggerEnter(engine::Collider& other) override;

    // Layer of every opened chest, box and trolley: nothing probes or strikes it again.
    static constexpr int OpenedLayer = 2;

protected:
    // Opened: the flag, the opened layer and every collider of the object switched off.
    void MarkOpened();
};

}  // namespace game
