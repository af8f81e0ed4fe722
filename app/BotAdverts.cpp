#include "app/BotAdverts.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/IdleIncomePanel.h"
#include "game/economy/MineUpgradePanel.h"
#include "game/economy/OilPumpPanel.h"
#include "game/economy/ToolsPanel.h"
#include "platform/desktop/host/DesktopAdView.h"

namespace deepisle {

bool BotAdverts::Offered(const engine::Button* button) {
    if (!button || !button->interactable || !button->gameObject().activeInHierarchy()) return false;
    const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    // A hidden panel is scaled to nothing rather than switched off.
    return rect && rect->laidOut() && rect->screenRect().size().x > 8.0f && rect->screenRect().size().y > 8.0f;
}

bool BotAdverts::Tap(engine::Button* button) {
    if (!Offered(button)) return false;
    lastTap_ = engine::Runtime::Current().time().time;
    engine::Log::Info("Bot: watches a rewarded video for {}", button->gameObject().name());
    button->Click();
    return true;
}

bool BotAdverts::AnswerOpenAdvert() {
    auto* view = engine::Runtime::FindFirst<platform::DesktopAdView>();
    if (!view || !view->ModalUp()) return false;
    // A video plays to its end on its own once started.
    for (engine::Button* button : {view->watchButton.Get(), view->closeButton.Get()})
        if (Offered(button)) {
            engine::Log::Info("Bot: presses {} on the advert", button->gameObject().name());
            button->Click();
            break;
        }
    return true;
}

void BotAdverts::BeginFrame() {
    if (AnswerOpenAdvert() || !tapsVideos_) return;
    if (engine::Runtime::Current().time().time - lastTap_ < kSecondsBetweenVideos) return;
    if (auto* mine = engine::Runtime::FindFirst<game::MineUpgradePanel>(); mine && Tap(mine->buttonReward.Get()))
        return;
    if (auto* pump = engine::Runtime::FindFirst<game::OilPumpPanel>(); pump && Tap(pump->rewordButton.Get())) return;
    if (auto* idle = engine::Runtime::FindFirst<game::IdleIncomePanel>(); idle && Tap(idle->buttonReward.Get())) return;
    if (auto* tools = engine::Runtime::FindFirst<game::ToolsPanel>()) {
        // The video offers under the buy buttons, while the money falls short.
        if (tools->isRewardBalon && Tap(tools->buttonBalonReward.Get())) return;
        if (tools->isRewardPick) Tap(tools->buttonPickReward.Get());
    }
}

}  // namespace deepisle
