// OilText: the game screen's oil counter (sellable oil in the balloon) over InventoryController::Oil,
// with the tank-full marker. Owned by the game screen; Start() when the screen starts, Update(dt)
// every frame.
#pragma once

#include "game/flow/CounterText.h"
#include "game/flow/SimpleTween.h"

#include <glm/vec4.hpp>

namespace game {

class OilText : public CounterText {
public:
    // Authored.
    glm::vec4 fullColor{1.0f, 0.3f, 0.25f, 1.0f};
    glm::vec4 normalColor{1.0f};  // the figures' colour while the tank has room

    OilText() : CounterText(CountOrder::AddTimeFirst) {}

    void Start(glm::vec3 iconStartScale = glm::vec3(1.0f));
    // Clears the full marker once the balloon takes oil again, then counts, pops and tweens.
    void Update(float dt) override;

    bool isFullOil = false;
    bool FullPanelVisible() const { return fullPanelVisible; }
    float FullPanelScale() const { return fullPanelScale; }
    glm::vec4 TextColor() const { return textColor; }

    static constexpr float kFullShowTime = 0.2f;
    static constexpr float kFullHideTime = 0.5f;

protected:
    void OnCountEnded() override;

private:
    void StepTweens(float dt);

    bool fullPanelVisible = false;
    float fullPanelScale = 0.0f;
    float panelFrom = 0.0f;
    float panelTo = 0.0f;
    bool hidePanelAtEnd = false;
    SimpleTween panelTween;

    glm::vec4 textColor{1.0f};
    glm::vec4 colorFrom{1.0f};
    glm::vec4 colorTo{1.0f};
    SimpleTween colorTween;
};

}  // namespace game
