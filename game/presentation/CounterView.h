// CounterView: draws one of the game screen's currency counters: the counting number in its text and
// the popping icon, both stepped by the counter logic every frame. Starts with the game screen, after
// the inventory has made its holders. MoneyCounter, GemCounter and OilCounter pick the logic.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/CounterText.h"

namespace game {

class CounterView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;   // the currency icon
    engine::Ref<engine::Text> textTMP;  // the number

    void Start() override;
    void Update() override;

    virtual CounterText& Counter() = 0;

protected:
    virtual void StartCounter(const glm::vec3& iconScale) = 0;
    virtual void Draw();
};

}  // namespace game
