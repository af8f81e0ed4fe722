// TrolleysController: a trolley on rails, opened by walking into it: the gems it carries (its own
// item, never the teleport stone) fly out; the empty trolley stays on its rails.
#pragma once

#include "game/mining/OpenableLevelEnvironment.h"

namespace game {

class TrolleysController : public OpenableLevelEnvironment {
public:
    void OpenChestAnimation() override;
    void SpawnItem() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
