/*
 * Adds a tint and a full-tank panel to the shared counter drawing. The panel starts hidden; Draw
 * then takes its visibility and scale from the counter.
 */
#include "game/presentation/OilCounter.h"

namespace game {

void OilCounter::StartCounter(const glm::vec3& iconScale) {
    counter.Start(iconScale);
    if (auto* panel = fullPanel.Get()) panel->SetActive(false);
}

void OilCounter::Draw() {
    CounterView::Draw();
    if (auto* t = textTMP.Get()) t->color = engine::Color::FromVec4(counter.TextColor());
    if (auto* panel = fullPanel.Get()) {
        // Switched only on a change, not every frame.
        if (panel->activeSelf() != counter.FullPanelVisible()) panel->SetActive(counter.FullPanelVisible());
        panel->transform().SetLocalScale(glm::vec3(counter.FullPanelScale()));
    }
}

}  // namespace game
