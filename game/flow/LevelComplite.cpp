#include "game/flow/LevelComplite.h"

#include "engine/core/Log.h"
#include "game/presentation/EndPanel.h"
#include "game/presentation/UISounds.h"

namespace game {

void LevelComplite::SetEnable() {
    LevelComplite* self = Instance();
    if (!self) {
        engine::Log::Warning("LevelComplite: the scene has no level-complete prompt");
        return;
    }
    self->shown_ = true;
    if (EndPanel* panel = self->levelComplitePanel.Get()) {
        panel->OnWinPlayer();
        UISounds::OnLevelComplete();
    }
    for (auto& child : self->parentChildrens)
        if (engine::GameObject* go = child.Get()) go->SetActive(true);
    if (engine::GameObject* line = self->lineRenderer.Get()) line->SetActive(true);
}

void LevelComplite::SetDisable() {
    LevelComplite* self = Instance();
    if (!self) return;
    self->shown_ = false;
    if (EndPanel* panel = self->levelComplitePanel.Get()) panel->gameObject().SetActive(false);
    for (auto& child : self->parentChildrens)
        if (engine::GameObject* go = child.Get()) go->SetActive(false);
}

void LevelComplite::SetLineDisable() {
    if (engine::GameObject* line = lineRenderer.Get()) line->SetActive(false);
}

}  // namespace game
