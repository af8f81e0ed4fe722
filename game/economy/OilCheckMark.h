// OilCheckMark: the counter label above a pump: the oil it still holds on green, red once dry.
// Lives on the pump's label object and follows its pump's events from the first frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class OilPumpTrigger;

class OilCheckMark : public engine::Behaviour {
public:
    engine::Ref<OilPumpTrigger> pump;
    engine::Ref<engine::GameObject> textCount;  // holds the label's text (a world-space label)
    engine::Ref<engine::GameObject> redBackground, greenBackground;
    // The count as drawn on the game screen, kept over the label's point while the miner is near.
    engine::Ref<engine::Text> screenText;

    // The label's current text and colour state (the island view draws them).
    std::string text;
    bool IsRed() const { return redBackground && redBackground->activeSelf(); }
    bool TextShown() const { return textCount && textCount->activeSelf(); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnChangeCount(double count);
    void OnNullPump();
    void OnBuyPump();
};

}  // namespace game
