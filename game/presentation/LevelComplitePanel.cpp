#include "game/presentation/LevelComplitePanel.h"

#include "engine/core/GameObject.h"
#include "game/presentation/GamePanel.h"
#include "game/presentation/StartPanel.h"
#include "game/presentation/UISounds.h"

namespace game {

void LevelComplitePanel::OnEnable() {
    UISounds::OnLevelComplete();
    LateUpdate();
}

void LevelComplitePanel::LateUpdate() {
    if (engine::CanvasGroup* g = group.Get()) {
        const GamePanel* screen = GamePanel::instance.Get();
        // Not with the start panel's title: the banner comes up once the player has started.
        const bool shown = (!screen || screen->gameObject().activeInHierarchy()) && !StartPanel::Waiting();
        g->alpha = shown ? 1.0f : 0.0f;
        g->blocksRaycasts = shown;
    }
}

}  // namespace game
