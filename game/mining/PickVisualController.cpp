/*
 * Swaps the visible pick by hiding the model at lastIndexPick and showing the requested one, so
 * that index must match the model on show. Without an instance the static calls do nothing or
 * return 0.
 */
#include "game/mining/PickVisualController.h"

#include "engine/core/Log.h"

namespace game {

void PickVisualController::SetActiveNewPick(int index) {
    PickVisualController* p = Instance();
    if (!p) return;
    if (index < 0 || index >= static_cast<int>(p->picks.size())) {
        engine::Log::Warning("PickVisualController: pick {} out of range (have {}); kept {}", index, p->picks.size(),
                             p->lastIndexPick);
        return;
    }
    // The old index is range-checked as well, since both it and `picks` are public and can be
    // changed elsewhere.
    if (p->lastIndexPick >= 0 && p->lastIndexPick < static_cast<int>(p->picks.size()))
        if (auto* old = p->picks[static_cast<size_t>(p->lastIndexPick)].Get()) old->SetActive(false);
    p->lastIndexPick = index;
    if (auto* now = p->picks[static_cast<size_t>(index)].Get()) now->SetActive(true);
}

int PickVisualController::CurrentIndex() {
    PickVisualController* p = Instance();
    return p ? p->lastIndexPick : 0;
}

engine::GameObject* PickVisualController::GetFollow() const { return picks.empty() ? nullptr : picks[0].Get(); }

}  // namespace game
