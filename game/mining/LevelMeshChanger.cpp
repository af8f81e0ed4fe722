/*
 * Shows one look at a time by switching them all off before the chosen one goes on.
 */
#include "game/mining/LevelMeshChanger.h"

namespace game {

void LevelMeshChanger::SetNewLevel(int index) {
    if (index < 0 || index >= static_cast<int>(meshs.size())) return;
    for (auto& m : meshs)
        if (auto* go = m.Get()) go->SetActive(false);
    if (auto* go = meshs[static_cast<size_t>(index)].Get()) go->SetActive(true);
}

}  // namespace game
