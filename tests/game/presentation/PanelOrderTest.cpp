// The game screen's one stacking order, on the first island as the game builds it, at a portrait
// phone's size and a landscape desktop's: every pair of panels that can be open together is opened,
// and the upper one draws over the lower one and gets the presses on it; a modal takes every press
// below it; nothing but a modal covers the pause button or the counters; the texts of the screen's
// own panels never overlap.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../chain/ChainFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/EventManager.h"
#include "game/flow/InventoryController.h"
#include "game/flow/StartNewLevel.h"
#include "game/movement/PlayerInput.h"
#include "game/presentation/ScreenLayers.h"
#include "game/presentation/ShoHidePanel.h"

namespace {

using game::ScreenLayer;

struct Screen {
    int width, height;
};

// A panel the player can have open, as the game names it, with the layer it belongs in and when it
// can be up: at a place on the island ("mine", "surface", "dock", empty for anywhere) and before or
// after the island is complete ('b', 'a', or ' ' for both). A modal dims the whole screen and takes
// every press.
struct Entry {
    const char* name;
    ScreenLayer layer;
    bool modal;
    std::string_view place;
    char when;
};

const std::vector<Entry> kPanels = {
    // A pump is for sale only while its oil is still in the ground.
    {"OilPumpPanel", ScreenLayer::WorldPanels, false, "mine", 'b'},
    {"MineUpgradePanel", ScreenLayer::WorldPanels, false, "surface", ' '},
    {"ToolsPanel", ScreenLayer::WorldPanels, false, "surface", ' '},
    {"IdleIncomePanel", ScreenLayer::WorldPanels, false, "surface", ' '},
    {"DialogWindow", ScreenLayer::Hints, false, "", ' '},
    {"LevelComplitePanel", ScreenLayer::Banners, false, "", 'a'},
    {"FreeSkipLevel", ScreenLayer::Modals, true, "dock", 'a'},
    {"BlockUI", ScreenLayer::Modals, true, "", ' '},
    {"EndPanel", ScreenLayer::Modals, true, "", ' '},
    {"PauseMenu", ScreenLayer::Pause, true, "", ' '},
    {"SettingsMenu", ScreenLayer::Pause, true, "", ' '},
};

bool CanBeOpenTogether(const Entry& a, const Entry& b) {
    if (!a.place.empty() && !b.place.empty() && a.place != b.place) return false;
    return a.when == ' ' || b.when == ' ' || a.when == b.when;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

glm::vec2 Centre(const engine::UiRect& r) { return (r.min + r.max) * 0.5f; }

template <class T>
std::vector<T*> Below(engine::GameObject& root) {
    std::vector<T*> out;
    for (T* c : root.GetComponentsInChildren<T>(false))
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

engine::UiRect RectOf(engine::GameObject& go) { return go.GetComponent<engine::RectTransform>()->screenRect(); }

class PanelOrderTest : public ChainFixture, public ::testing::WithParamInterface<Screen> {
protected:
    engine::GameObject* Named(const std::string& name) {
        for (engine::GameObject* go : runtime->scenes().GetActiveScene()->AllObjects())
            if (go->name() == name && go->GetComponent<engine::RectTransform>()) return go;
        return nullptr;
    }
    // Opens a panel the way its feature does: shown, and its pop-in run to the end.
    void Open(engine::GameObject& panel) {
        for (engine::Transform* t = &panel.transform(); t; t = t->parent()) t->gameObject().SetActive(true);
        if (panel.name() == "PauseMenu" || panel.name() == "SettingsMenu")
            for (engine::Transform* child : panel.transform().children()) child->gameObject().SetActive(true);
        if (auto* pop = panel.GetComponent<game::ShoHidePanel>()) pop->EnableAnimation();
    }
    void Close(engine::GameObject& panel) {
        panel.SetActive(false);
        if (panel.name() == "PauseMenu" || panel.name() == "SettingsMenu")
            for (engine::Transform* child : panel.transform().children()) child->gameObject().SetActive(false);
    }
    engine::UiSystem& ui() { return runtime->Module<engine::UiSystem>(); }
    // Where each visible graphic of the panel is drawn.
    std::vector<engine::UiRect> Drawn(engine::GameObject& panel) {
        std::vector<engine::UiRect> rects;
        for (engine::Graphic* g : Below<engine::Graphic>(panel))
            if (g->color.a > 0.02f) rects.push_back(RectOf(g->gameObject()));
        return rects;
    }
};

TEST_P(PanelOrderTest, EveryPairOfOpenPanelsKeepsTheOrderAndTheInputAndClearsTheCounters) {
    input.SetScreenSize(GetParam().width, GetParam().height);
    LaunchGame();
    ASSERT_EQ(ActiveScene(), "Level_1");
    // The start panel goes at the first input; these checks are about the panels over the play.
    Tap({5, 5}, true);
    Tick(60);

    engine::GameObject* pause = Named("PauseButton");
    ASSERT_NE(pause, nullptr);
    std::vector<engine::GameObject*> counters = {Named("MoneyText"), Named("GemText"), Named("OilText")};
    for (auto* c : counters) ASSERT_NE(c, nullptr);

    std::vector<std::pair<Entry, engine::GameObject*>> panels;
    for (const Entry& e : kPanels) {
        engine::GameObject* go = Named(e.name);
        ASSERT_NE(go, nullptr) << e.name;
        EXPECT_EQ(game::ScreenLayers::LayerOf(*go), static_cast<int>(e.layer)) << e.name << " is in the wrong layer";
        panels.emplace_back(e, go);
    }

    for (auto& [low, lowGo] : panels)
        for (auto& [high, highGo] : panels) {
            if (static_cast<int>(low.layer) >= static_cast<int>(high.layer) || !CanBeOpenTogether(low, high)) continue;
            SCOPED_TRACE(std::string(low.name) + " under " + high.name);
            Open(*lowGo);
            Open(*highGo);
            Tick(90);
            ui().Layout();
            const std::vector<engine::UiRect> highDrawn = Drawn(*highGo);
            // The upper panel's own buttons get their presses.
            for (engine::Selectable* s : Below<engine::Selectable>(*highGo))
                EXPECT_EQ(ui().SelectableAt(Centre(RectOf(s->gameObject()))), s) << s->gameObject().name();
            for (engine::Selectable* s : Below<engine::Selectable>(*lowGo)) {
                const engine::UiRect r = RectOf(s->gameObject());
                engine::Selectable* got = ui().SelectableAt(Centre(r));
                bool covered = high.modal;
                for (const auto& d : highDrawn) covered = covered || Overlap(d, r);
                if (covered) EXPECT_NE(got, s) << s->gameObject().name() << " takes a press through the panel above";
                else EXPECT_EQ(got, s) << s->gameObject().name() << " lost its press to a panel beside it";
            }
            // Two panels of the play screen side by side: no text over another.
            if (!low.modal && !high.modal) {
                for (engine::Text* a : Below<engine::Text>(*lowGo))
                    for (engine::Text* b : Below<engine::Text>(*highGo)) {
                        if (a->text.empty() || b->text.empty()) continue;
                        EXPECT_FALSE(Overlap(RectOf(a->gameObject()), RectOf(b->gameObject())))
                            << "\"" << a->text << "\" under \"" << b->text << "\"";
                    }
            }
            Close(*highGo);
            Close(*lowGo);
        }

    // Only a modal covers the pause button and the counters.
    for (auto& [e, go] : panels) {
        if (e.modal) continue;
        SCOPED_TRACE(e.name);
        Open(*go);
        Tick(90);
        ui().Layout();
        for (const auto& d : Drawn(*go)) {
            EXPECT_FALSE(Overlap(d, RectOf(*pause))) << "covers the pause button";
            for (auto* c : counters) EXPECT_FALSE(Overlap(d, RectOf(*c))) << "covers " << c->name();
        }
        EXPECT_EQ(ui().SelectableAt(Centre(RectOf(*pause))), pause->GetComponent<engine::Selectable>());
        Close(*go);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelOrderTest, ::testing::Values(Screen{720, 1280}, Screen{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

// A scripted tap (pressed and let go within one frame, as an input script's tap is) presses the pump
// panel's buy button as a real click does.
class PumpPanelTapTest : public ChainFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PumpPanelTapTest, ATapOnThePumpPanelsBuyButtonBuysThePump) {
    input.SetScreenSize(720, 1280);
    LaunchGame();
    ASSERT_EQ(ActiveScene(), "Level_1");
    Tap({5, 5}, true);
    Tick(30);
    game::OilPumpTrigger* pump = nullptr;
    for (auto* p : engine::Runtime::FindAll<game::OilPumpTrigger>())
        if (!p->IsBought()) pump = p;
    ASSERT_NE(pump, nullptr);
    game::InventoryController::Money.Value(100000.0);
    // The miner at the pump: the panel opens beside it.
    game::EventManager::OnEnterPumpTrigger.Invoke(pump);
    Tick(90);
    engine::GameObject* panel = nullptr;
    for (engine::GameObject* go : runtime->scenes().GetActiveScene()->AllObjects())
        if (go->name() == "OilPumpPanel") panel = go;
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    engine::GameObject* buy = nullptr;
    for (auto* b : panel->GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == "BuyButton") buy = &b->gameObject();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->GetComponent<engine::Button>()->IsInteractable());
    Tap(Centre(RectOf(*buy)), GetParam());
    Tick(5);
    EXPECT_TRUE(pump->IsBought());
}

INSTANTIATE_TEST_SUITE_P(Taps, PumpPanelTapTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Scripted") : std::string("Held"); });

}  // namespace

namespace {

// The dock's offer is modal: a press anywhere off its sheet, where the on-screen joystick would
// start, reaches nothing; its close button puts it away.
class DockModalTest : public ChainFixture {};

TEST_F(DockModalTest, ThePressesOffTheDockPanelReachNothingAndItsCloseButtonPutsItAway) {
    input.SetScreenSize(720, 1280);
    LaunchGame();
    ASSERT_EQ(ActiveScene(), "Level_1");
    Tap({5, 5}, true);
    Tick(30);
    auto* dock = engine::Runtime::FindFirst<game::StartNewLevel>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(game::PlayerInput::Joystick().Enabled());
    // The miner on the dock: the offer (here the paid one, the island's oil still in the ground).
    dock->EnablePanel();
    Tick(90);
    ASSERT_NE(dock->currentPanel.Get(), nullptr);
    engine::GameObject* free = &dock->currentPanel->gameObject();
    ASSERT_TRUE(free->activeInHierarchy());
    runtime->Module<engine::UiSystem>().Layout();
    EXPECT_TRUE(runtime->Module<engine::UiSystem>().IsScreenPointOverUi({360, 700}))
        << "a press beside the dock's offer reaches the joystick";
    engine::Button* close = nullptr;
    for (auto* b : free->GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == "Close") close = b;
    ASSERT_NE(close, nullptr);
    runtime->Module<engine::UiSystem>().Layout();
    Tap(Centre(RectOf(close->gameObject())), true);
    Tick(90);
    EXPECT_FALSE(free->activeInHierarchy());
}

}  // namespace
