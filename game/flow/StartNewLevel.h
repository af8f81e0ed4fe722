// StartNewLevel: the dock panel, one of the level's screen panels. When the miner walks onto the dock
// it offers the passage to the next island: free once the island's oil is mostly pumped, otherwise
// for a fare. Taking it (after the interstitial) raises OnClick, which starts the voyage.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/Action.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class ShoHidePanel;

class StartNewLevel : public engine::Behaviour, public IEnvironmentPanel {
public:
    // Authored.
    engine::Ref<ShoHidePanel> freeSkipLevel;
    engine::Ref<ShoHidePanel> buySkipLevel;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Button> buySkip;

    // Raised once, when the player takes the passage.
    Action<> OnClick;

    double costOpen = 0.0;
    engine::Ref<ShoHidePanel> currentPanel;
    bool isBuy = false;
    bool isNextLevelClick = false;

    static constexpr float kPercentPriceDelay = 0.5f;

    void InitPanel() override;
    void EnablePanel();
    void DisablePanel();
    // Bound to the take-the-passage buttons of both sub-panels.
    void OnClickButton();

    bool IsRequestPending() const { return isRequestPending_; }

private:
    void PriceFromIslandWorth();
    void TakePassage();
    void ShowCost();

    float costPercent_ = 0.0f;
    bool costIsPercent_ = false;
    bool isRequestPending_ = false;
};

}  // namespace game
