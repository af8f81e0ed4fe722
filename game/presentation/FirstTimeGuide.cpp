#include "game/presentation/FirstTimeGuide.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VectorIcon.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/economy/OilShopTrigger.h"
#include "game/economy/ToolsPanel.h"
#include "game/economy/ToolsShopTrigger.h"
#include "game/flow/GameController.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/movement/ChangeGameTypeTrigger.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/DialogWindow.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/ScreenLayers.h"
#include "game/presentation/StartPanel.h"

namespace game {

namespace {

glm::vec3 MinerAt() {
    if (PlayerController* player = PlayerController::Instance()) return player->transform().position();
    return glm::vec3(0.0f);
}

// The object of that kind nearest the miner that `wanted` accepts.
template <class T, class F>
bool Nearest(glm::vec3& at, F&& wanted) {
    const glm::vec3 miner = MinerAt();
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (T* t : engine::Runtime::FindAll<T>()) {
        if (!wanted(*t)) continue;
        const glm::vec3 p = t->transform().position();
        const float d = glm::dot(p - miner, p - miner);
        if (d < best) {
            best = d;
            at = p;
            found = true;
        }
    }
    return found;
}

bool Broken(const RandomizeGemsSpawn& block) {
    return block.allShards.size() > block.GetCountEnableShard().IndexShard.size();
}

}  // namespace

bool FirstTimeGuide::InPlay(engine::GameObject& canvas) {
    // The title and "tap to start" are up until the first input.
    for (StartPanel* start : engine::Runtime::FindAll<StartPanel>())
        if (start->gameObject().activeInHierarchy()) return false;
    // Island complete, the voyage's skip hint, the dock, pause, an advert, a fade.
    for (ScreenLayer over : {ScreenLayer::Banners, ScreenLayer::Modals, ScreenLayer::Pause, ScreenLayer::Veil})
        if (ScreenLayers::Showing(canvas, over)) return false;
    for (NextLevelTrigger* dock : engine::Runtime::FindAll<NextLevelTrigger>())
        if (dock->isAnimation) return false;
    // A modal advert stops the game's clock.
    return engine::Time::timeScale() > 0.0f;
}

FirstTimeGuide& FirstTimeGuide::Build(engine::GameObject& layer) {
    engine::GameObject& root = PanelKit::Fill("FirstTimeGuide", layer);
    auto& guide = root.AddComponent<FirstTimeGuide>();
    engine::GameObject& hand = PanelKit::Node("Hand", root, {0, 0}, {0, 0}, {0, 0}, {150, 150}, {0.5f, 0.0f});
    auto& icon = hand.AddComponent<engine::VectorIcon>();
    icon.shape = engine::IconShape::Hand;
    icon.color = engine::Color(1.0f, 0.93f, 0.8f, 1.0f);
    icon.detail = engine::Color(0.2f, 0.14f, 0.1f, 1.0f);
    guide.hand = engine::Ref<engine::RectTransform>(hand.GetComponent<engine::RectTransform>());
    hand.SetActive(false);
    return guide;
}

int FirstTimeGuide::StoredSteps() { return engine::Prefs::GetInt(StoreKeys::FirstTimeGuide, 0); }

bool FirstTimeGuide::Done(Step step) {
    switch (step) {
        case Step::MineEntrance: return GameController::GetGameType() == GameType::Mine;
        case Step::FirstBlock:
            for (RandomizeGemsSpawn* block : engine::Runtime::FindAll<RandomizeGemsSpawn>(true))
                if (Broken(*block)) return true;
            return false;
        case Step::FirstPump:
            for (OilPumpTrigger* pump : engine::Runtime::FindAll<OilPumpTrigger>(true))
                if (pump->IsBought()) return true;
            return false;
        case Step::OilShop: return OilShopTrigger::TotalOilSold() > 0.0;
        case Step::ToolShop: {
            const ToolsPanel* panel = engine::Runtime::FindFirst<ToolsPanel>();
            return (panel && panel->gameObject().activeInHierarchy()) || GameController::GamePickLevel > 0 ||
                   GameController::GameBalonLevel > 0;
        }
    }
    return true;
}

bool FirstTimeGuide::Target(Step step, glm::vec3& at) {
    switch (step) {
        case Step::MineEntrance: return Nearest<ChangeGameTypeTrigger>(at, [](auto&) { return true; });
        case Step::FirstBlock: return Nearest<RandomizeGemsSpawn>(at, [](auto&) { return true; });
        case Step::FirstPump: return Nearest<OilPumpTrigger>(at, [](const OilPumpTrigger& p) { return !p.IsBought(); });
        case Step::OilShop: return Nearest<OilShopTrigger>(at, [](auto&) { return true; });
        case Step::ToolShop: return Nearest<ToolsShopTrigger>(at, [](auto&) { return true; });
    }
    return false;
}

void FirstTimeGuide::Start() {
    step_ = std::max(0, StoredSteps());
    active_ = SaveDataManager::GetSaveGameData().indexLevel == 0 && step_ < kSteps;
    if (active_) Advance();
    PlaceHand();
}

void FirstTimeGuide::Update() {
    if (!active_) return;
    sinceCheck_ += engine::Time::deltaTime();
    if (sinceCheck_ >= kCheckSeconds) {
        sinceCheck_ = 0.0f;
        Advance();
    }
    bob_ += engine::Time::deltaTime();
    PlaceHand();
}

void FirstTimeGuide::Advance() {
    // A step done already (a restart after it, or two at once) passes straight on.
    while (step_ < kSteps && Done(static_cast<Step>(step_))) {
        ++step_;
        engine::Prefs::SetInt(StoreKeys::FirstTimeGuide, step_);
    }
    if (step_ >= kSteps) active_ = false;
}

void FirstTimeGuide::PlaceHand() {
    engine::RectTransform* rect = hand.Get();
    if (!rect) return;
    glm::vec3 target{0.0f};
    auto* render =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindModule<engine::RenderSystem>() : nullptr;
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    bool shown = active_ && render && canvas && canvas->scaleFactor() > 0.0f && InPlay(canvas->gameObject()) &&
                 Target(static_cast<Step>(step_), target);
    if (shown) {
        const engine::ScreenPoint p = render->WorldToScreen(target + glm::vec3(0.0f, 1.4f, 0.0f));
        shown = !p.behind;
        glm::vec2 at = p.pixel / canvas->scaleFactor();
        // Off the screen the hand waits at its edge, on the side the goal lies.
        const glm::vec2 size = canvas->size();
        at.x = std::clamp(at.x, 90.0f, std::max(90.0f, size.x - 90.0f));
        at.y = std::clamp(at.y, 160.0f, std::max(160.0f, size.y - 560.0f));
        // An open panel is the next step itself: the hand, all the way up its bob, never lies on
        // a panel's buttons (a shop's or a pump's, or the hint window's).
        const float sf = canvas->scaleFactor();
        const engine::UiRect reach{
            (at - rect->pivot * rect->sizeDelta) * sf,
            (at + (glm::vec2(1.0f) - rect->pivot) * rect->sizeDelta + glm::vec2(0.0f, kBobPixels)) * sf};
        std::vector<engine::UiRect> panels = DialogWindow::OpenWorldPanels(canvas->gameObject());
        for (engine::Transform* hint :
             ScreenLayers::Of(canvas->gameObject(), ScreenLayer::Hints).transform().children())
            if (&hint->gameObject() != &gameObject() && hint->gameObject().activeInHierarchy())
                if (auto* r = hint->gameObject().GetComponent<engine::RectTransform>())
                    panels.push_back(r->screenRect());
        for (const engine::UiRect& panel : panels) shown = shown && !reach.Overlaps(panel);
        at.y += kBobPixels * (0.5f + 0.5f * std::sin(bob_ * 6.0f));
        rect->anchoredPosition = at;
    }
    if (rect->gameObject().activeSelf() != shown) rect->gameObject().SetActive(shown);
}

}  // namespace game
