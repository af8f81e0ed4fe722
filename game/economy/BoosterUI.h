// BoosterUI: one booster button of the game screen with its charge count and, while the booster
// runs, its countdown. Hidden until the first charge of its kind is found; PowerBonusUI and
// SpeedBonusUI say which kind. Set up by the panel controller when the screen starts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/BoosterType.h"
#include "game/flow/ValueDTO.h"
#include "game/presentation/IEnvironmentPanel.h"

#include <cstdint>

namespace game {

class BoosterUI : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::Text> timer;                 // countdown text
    engine::Ref<engine::GameObject> textParent;      // the countdown row
    engine::Ref<engine::GameObject> containerTimer;  // the countdown's scaling holder
    engine::Ref<engine::Text> countBoost;            // charges
    engine::Ref<engine::GameObject> containerBoost;  // the button's scaling holder
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> defaultButton;  // face for spending a charge
    engine::Ref<engine::GameObject> adButton;       // face for watching a video

    bool isReward = false;
    int32_t lastValue = 0;

    virtual void AdditiveActionOnFirstTakeBonus() = 0;
    void InitPanel() override;
    virtual void OnClickButton() = 0;

    void SetText(int32_t value);
    void OnFirstFindBonus(bool flag);
    void OnInitBooster(int seconds);
    void UpdateTimer(int seconds);
    void OnBoosterIsEnd();

    bool ButtonShown() const;
    bool CountdownShown() const;
    const std::string& CountdownText() const;

    static constexpr float kScaleSeconds = 0.5f;

protected:
    virtual ValueDTO<int32_t>& Charges() = 0;
    virtual ValueDTO<bool>& Opened() = 0;
    // Spends a charge, or asks for a video when none is left; the cue plays where the kind wants.
    void UseBooster(BoosterType type, bool cueFirst);

private:
    engine::Tween countdownTween_;
};

}  // namespace game
