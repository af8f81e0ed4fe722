// SpeedBonusUI: the speed booster's button and countdown (one per game screen).
#pragma once

#include "game/economy/BoosterUI.h"

namespace game {

class SpeedBonusUI : public BoosterUI {
public:
    static SpeedBonusUI* instance();

    static void InitUIBoost(int seconds);
    static void Update(int seconds);
    static void BoostEnd();

    void AdditiveActionOnFirstTakeBonus() override;
    void OnClickButton() override;
    void OnDestroy() override;

protected:
    ValueDTO<int32_t>& Charges() override;
    ValueDTO<bool>& Opened() override;

private:
    static inline engine::Ref<SpeedBonusUI> instance_;
};

}  // namespace game
