// PickVisualController: which pick model the miner shows (one entry per pick kind). Scene singleton
// on the miner; the inventory save restores the index through SetActiveNewPick.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

#include <vector>

namespace game {

class PickVisualController : public Singleton<PickVisualController> {
public:
    std::vector<engine::Ref<engine::GameObject>> picks;
    int lastIndexPick = 0;

    // An index outside `picks` is logged and ignored.
    static void SetActiveNewPick(int index);
    static int CurrentIndex();
    // The first pick model, the point the hit sphere follows.
    engine::GameObject* GetFollow() const;
};

}  // namespace game
