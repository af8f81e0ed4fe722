/*
 * Shows and hides a full marker, a scaling panel and a colour change, on top of the counter.
 * Changes to the oil list feed the counter. A count that ends with no room left starts the show,
 * and the next update that finds room starts the hide.
 */
#include "game/flow/OilText.h"

#include "game/flow/InventoryController.h"

namespace game {

void OilText::Start(glm::vec3 iconStartScale) {
    textColor = colorFrom = colorTo = normalColor;
    BeginCounter(iconStartScale);
    // The callback holds a raw this, so the token check keeps it from touching a counter that is
    // gone.
    InventoryController::Oil.SubscripeChanges([this, token = AliveToken()](const std::vector<double>&) {
        if (!token.expired()) OnNumber(InventoryController::GetOilValue());
    });
}

void OilText::Update(float dt) {
    if (isFullOil && InventoryController::OilTake()) {
        // Both tweens start from the current values, so a hide that interrupts the show does not
        // jump.
        colorFrom = textColor;
        colorTo = normalColor;
        colorTween.Start(kFullHideTime);
        panelFrom = fullPanelScale;
        panelTo = 0.0f;
        hidePanelAtEnd = true;
        panelTween.Start(kFullHideTime);
        isFullOil = false;
    }
    CounterText::Update(dt);
    StepTweens(dt);
}

void OilText::OnCountEnded() {
    if (InventoryController::OilTake()) return;
    fullPanelVisible = true;
    fullPanelScale = 0.0f;
    panelFrom = 0.0f;
    panelTo = 1.0f;
    hidePanelAtEnd = false;
    panelTween.Start(kFullShowTime, engine::Ease::InBounce);
    colorFrom = textColor;
    colorTo = fullColor;
    colorTween.Start(kFullShowTime);
    isFullOil = true;
}

void OilText::StepTweens(float dt) {
    if (panelTween.IsActive()) {
        const float t = panelTween.Step(dt);
        fullPanelScale = panelFrom + (panelTo - panelFrom) * t;
        // A show clears the flag, so its own end leaves the panel up.
        if (!panelTween.IsActive() && hidePanelAtEnd) fullPanelVisible = false;
    }
    if (colorTween.IsActive()) {
        const float t = colorTween.Step(dt);
        textColor = colorFrom + (colorTo - colorFrom) * t;
    }
}

}  // namespace game
