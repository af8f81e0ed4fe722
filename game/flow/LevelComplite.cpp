#include "game/flow/LevelComplite.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/presentation/LevelComplitePanel.h"
#include "game/presentation/PanelController.h"

namespace game {

LevelComplitePanel* LevelComplite::Panel() {
    // The flag goes up even when the search fails, so a scene without a panel is searched once and
    // warns once. Later calls just return null, which both callers accept.
    if (!panel_ && !panelSearched_) {
        panelSearched_ = true;
        if (auto* controller = engine::Runtime::FindFirst<PanelController>())
            panel_ = engine::Ref<LevelComplitePanel>(
                controller->gameObject().GetComponentInChildren<LevelComplitePanel>(true));
        if (!panel_) engine::Log::Warning("LevelComplite: the scene has no level-complete panel");
    }
    return panel_.Get();
}

void LevelComplite::SetEnable() {
    LevelComplite* self = Instance();
    if (!self) {
        engine::Log::Warning("LevelComplite: no level-complete prompt in the scene");
        return;
    }
    self->isShown_ = true;
    if (LevelComplitePanel* panel = self->Panel()) panel->gameObject().SetActive(true);
    for (auto& child : self->parentChildrens)
        if (engine::GameObject* go = child.Get()) go->SetActive(true);
    if (engine::GameObject* line = self->lineRenderer.Get()) line->SetActive(true);
}

void LevelComplite::SetDisable() {
    LevelComplite* self = Instance();
    if (!self) return;
    self->isShown_ = false;
    if (LevelComplitePanel* panel = self->Panel()) panel->gameObject().SetActive(false);
    self->SetMarkersDisable();
}

void LevelComplite::SetMarkersDisable() {
    for (auto& child : parentChildrens)
        if (engine::GameObject* go = child.Get()) go->SetActive(false);
}

// SetDisable does not touch the line, so whoever ends the guidance calls this separately.
void LevelComplite::SetLineDisable() {
    if (engine::GameObject* line = lineRenderer.Get()) line->SetActive(false);
}

}  // namespace game
