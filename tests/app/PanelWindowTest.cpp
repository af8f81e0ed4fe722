// The game screen's panels in the window build at a portrait phone's size, checked in the same
// process as the running game: a scripted tap buys the pump its panel sells while the hint window is
// up, the hint window keeps clear of that panel and of the miner, the guide's hand shows only in
// play and never on an open panel, the advert strip stays under the game's panels, and no frame of a
// fade is white. Skipped where no display opens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "app/InputDriver.h"
#include "app/PauseMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/render/IRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/MiProxy.h"
#include "game/economy/IdleIncomeOpenPanelTrigger.h"
#include "game/economy/MineUpgradeTrigger.h"
#include "game/economy/OilPumpPanel.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/economy/ToolsShopTrigger.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelComplite.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/StartNewLevel.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/DialogWindow.h"
#include "game/presentation/FirstTimeGuide.h"
#include "game/presentation/LanguageSetting.h"
#include "game/presentation/ScreenFader.h"
#include "platform/desktop/host/DesktopAdView.h"
#include "tests/app/DrawnFrames.h"

namespace {

namespace fs = std::filesystem;

// Reads back the frame just drawn, before the window shows it (the back buffer is undefined after).
class FrameGrab : public engine::RuntimeModule {
public:
    int Order() const override { return 1000; }
    void EndFrame() override {
        if (!armed) return;
        armed = false;
        auto* render = engine::Runtime::Current().FindModule<engine::RenderSystem>();
        engine::PixelImage image;
        if (render && render->Renderer() && render->Renderer()->ReadPixels(image)) frames.push_back(std::move(image));
    }
    bool armed = false;
    std::vector<engine::PixelImage> frames;
};

class PanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        dir = fs::temp_directory_path() / ("deepisle-panels-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    int Run(int64_t frames, const std::string& script = "", glm::ivec2 size = {720, 1280}) {
        drawn_frames::WindowRun run;
        run.dir = dir;
        run.frames = frames;
        run.size = size;
        if (!script.empty()) run.inputScript = std::string(DEEPISLE_SOURCE_DIR) + "/tests/app/scripts/" + script;
        return drawn_frames::RunWindow(run, at);
    }
    fs::path dir;
    std::map<int64_t, std::function<void()>> at;
};

deepisle::InputDriver& Driver() { return *engine::Runtime::Current().FindModule<deepisle::InputDriver>(); }
engine::UiSystem& Ui() { return engine::Runtime::Current().Module<engine::UiSystem>(); }

// A tap the way an input script gives it, due at once: pressed this frame, let go the next.
void ScriptTap(glm::vec2 pixels) {
    const glm::vec2 screen = Driver().input().ScreenSize();
    const double now = engine::Runtime::Current().time().unscaledTime;
    std::string error;
    auto script = engine::InputScript::Parse(
        fmt::format("{:.17g} tap {:.9g} {:.9g}\n", now, pixels.x / screen.x, pixels.y / screen.y), &error);
    ASSERT_TRUE(script) << error;
    Driver().SetScript(std::move(*script));
}

engine::GameObject* Named(const std::string& name) {
    for (engine::GameObject* go : engine::Runtime::Current().scenes().GetActiveScene()->AllObjects())
        if (go->name() == name) return go;
    for (engine::GameObject* go : engine::Runtime::Current().scenes().Survivors().AllObjects())
        if (go->name() == name) return go;
    return nullptr;
}

engine::GameObject* Under(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::RectTransform* r : root->GetComponentsInChildren<engine::RectTransform>(true))
        if (r->gameObject().name() == name) return &r->gameObject();
    return nullptr;
}

engine::UiRect RectOf(engine::GameObject* go) {
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->screenRect() : engine::UiRect{};
}

std::string NameAt(glm::vec2 at) {
    engine::Selectable* s = Ui().SelectableAt(at);
    return s ? s->gameObject().name() : "";
}

bool HandShown() {
    auto* guide = engine::Runtime::FindFirst<game::FirstTimeGuide>();
    return guide && guide->hand && guide->hand->gameObject().activeInHierarchy();
}

// Share of a frame's sampled pixels that are near white.
double WhiteShare(const engine::PixelImage& image) {
    int white = 0, total = 0;
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            const glm::u8vec4 p = image.Pixel(x, y);
            ++total;
            white += std::min({p.r, p.g, p.b}) > 225 ? 1 : 0;
        }
    return total ? static_cast<double>(white) / total : 0.0;
}

double MeanLight(const engine::PixelImage& image) {
    double sum = 0.0;
    int total = 0;
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            const glm::u8vec4 p = image.Pixel(x, y);
            sum += (0.3 * p.r + 0.59 * p.g + 0.11 * p.b) / 255.0;
            ++total;
        }
    return total ? sum / total : 0.0;
}

}  // namespace

// The walk of pump_walk.txt ends at floor 0's left pump just as the chest there gives the teleport
// stone, whose hint pops up: the hint window must stand aside, so the scripted tap on the panel's
// buy button reaches it and the pump is bought for its price.
class PumpTapTest : public PanelWindowTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(PumpTapTest, AScriptedTapBuysThePumpWhileTheHintIsUpAndNeitherTheHintNorTheHandCoversThePanel) {
    bool panelOpen = false, hintUp = false, handOnPanel = false, hintOnPanel = false, hintOnMiner = false,
         panelOnMiner = false, panelOnPump = false;
    std::string atBuy;
    double before = -1, price = -1, after = -1;
    engine::UiRect buy;
    at[1110] = [&] {
        engine::GameObject* panel = Named("OilPumpPanel");
        engine::GameObject* dialog = Named("DialogWindow");
        panelOpen = panel && panel->activeInHierarchy();
        hintUp = dialog && dialog->activeInHierarchy();
        ASSERT_TRUE(panelOpen && hintUp);
        const std::vector<engine::UiRect> drawn = game::DialogWindow::OpenWorldPanels(*Named("GameCanvas"));
        const engine::UiRect hint = RectOf(Under(dialog, "Background"));
        const engine::UiRect miner = game::DialogWindow::MinerOnScreen();
        auto* guide = engine::Runtime::FindFirst<game::FirstTimeGuide>();
        const engine::UiRect hand = guide && guide->hand ? guide->hand->screenRect() : engine::UiRect{};
        for (const engine::UiRect& piece : drawn) {
            hintOnPanel = hintOnPanel || hint.Overlaps(piece);
            handOnPanel = handOnPanel || (HandShown() && hand.Overlaps(piece));
        }
        hintOnMiner = hint.Overlaps(miner);
        // The panel stands beside what it sells: the miner's middle and the pump's body stay clear.
        const engine::UiRect sheet = RectOf(Under(panel, "Background"));
        auto* render = engine::Runtime::Current().FindModule<engine::RenderSystem>();
        const auto* pump = panel->GetComponent<game::OilPumpPanel>()->currentPump.Get();
        panelOnMiner = sheet.Contains(miner.center());
        panelOnPump =
            pump &&
            sheet.Contains(render->WorldToScreen(pump->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f)).pixel);
        buy = RectOf(Under(panel, "BuyButton"));
        atBuy = NameAt(buy.center());
        before = game::InventoryController::Money.Value();
        price = panel->GetComponent<game::OilPumpPanel>()->cost;
        ScriptTap(buy.center());
    };
    at[1130] = [&] { after = game::InventoryController::Money.Value(); };
    ASSERT_EQ(Run(1132, "pump_walk.txt", GetParam()), 0);
    EXPECT_TRUE(panelOpen);
    EXPECT_TRUE(hintUp) << "the teleport stone's hint is up at the pump";
    EXPECT_FALSE(hintOnPanel) << "the hint window covers the pump's panel";
    EXPECT_FALSE(hintOnMiner) << "the hint window covers the miner";
    EXPECT_FALSE(handOnPanel) << "the guide's hand lies on the pump's panel";
    EXPECT_FALSE(panelOnMiner) << "the pump's panel covers the miner";
    EXPECT_FALSE(panelOnPump) << "the pump's panel covers the pump";
    EXPECT_EQ(atBuy, "BuyButton") << "a press at the buy button's centre goes elsewhere";
    EXPECT_GT(price, 0.0);
    EXPECT_DOUBLE_EQ(after, before - price) << "the scripted tap did not buy the pump";
}

INSTANTIATE_TEST_SUITE_P(Screens, PumpTapTest, ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

// The guide's hand over the play only: not under the title, nor over the pause menu, the island's
// complete banner or a fade; and every fade goes through the night's dark, never through white.
TEST_F(PanelWindowTest, TheHandShowsOnlyInPlayAndAFadeGoesThroughTheDarkNeverWhite) {
    std::map<std::string, bool> shown;
    auto note = [&](const std::string& when) { return [&shown, when] { shown[when] = HandShown(); }; };
    at[100] = note("under the title");
    at[110] = [] { ScriptTap({360.0f, 640.0f}); };
    at[170] = note("in play");
    at[180] = [] { ScriptTap(RectOf(Named("PauseButton")).center()); };
    at[230] = [&] {
        shown["pause open"] = engine::Runtime::FindFirst<deepisle::PauseMenu>()->IsOpen();
        shown["over the pause menu"] = HandShown();
        ScriptTap(RectOf(Under(Named("PauseMenu"), "Resume")).center());
    };
    at[280] = note("in play after the pause");
    at[290] = [] { game::LevelComplite::SetEnable(); };
    at[340] = note("over the complete banner");
    at[350] = [] { game::LevelComplite::SetDisable(); };
    at[400] = note("in play after the banner");
    // The teleport's fade: out over a second, held, and back in.
    FrameGrab* grab = nullptr;
    at[410] = [&] {
        grab = &engine::Runtime::Current().Module<FrameGrab>();
        game::ScreenFader::Fade(1.0f);
    };
    for (int64_t f = 412; f < 560; f += 6)
        at[f] = [&grab] {
            if (grab) grab->armed = true;
        };
    at[480] = note("over the fade");
    at[490] = [] { game::ScreenFader::Unfade(1.0f); };
    std::vector<engine::PixelImage> frames;
    at[570] = [&] { frames = grab ? grab->frames : frames; };
    ASSERT_EQ(Run(572), 0);

    EXPECT_FALSE(shown["under the title"]);
    EXPECT_TRUE(shown["in play"]);
    EXPECT_TRUE(shown["pause open"]) << "the scripted tap on the pause button opened the menu";
    EXPECT_FALSE(shown["over the pause menu"]);
    EXPECT_TRUE(shown["in play after the pause"]);
    EXPECT_FALSE(shown["over the complete banner"]);
    EXPECT_TRUE(shown["in play after the banner"]);
    EXPECT_FALSE(shown["over the fade"]);
    ASSERT_GE(frames.size(), 20u);
    double darkest = 1.0;
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_LT(WhiteShare(frames[i]), 0.3) << "frame " << i << " of the fade is near-uniform white";
        darkest = std::min(darkest, MeanLight(frames[i]));
    }
    EXPECT_LT(darkest, 0.15) << "at its deepest the fade is dark";
}

// The advert strip (the banner and the native card) sits under the game screen, the modal adverts
// above it: with the card and the banner shown and the pump's panel open, the pause button, the
// counters and the panel's button all keep their presses.
TEST_F(PanelWindowTest, TheNativeCardAndTheBannerStayUnderTheCountersThePauseButtonAndThePanels) {
    std::vector<std::string> order;
    std::map<std::string, std::string> pressed;
    bool cardShown = false, shared = false;
    std::string cardCanvas, onTopWhereShared;
    FrameGrab* grab = nullptr;
    at[1000] = [&] {
        game::MiProxy::getInstance()->ShowNative();
        grab = &engine::Runtime::Current().Module<FrameGrab>();
    };
    at[1059] = [&] { grab->armed = true; };
    at[1060] = [&] {
        if (const char* keep = std::getenv("DEEPISLE_KEEP_SHOTS"); keep && !grab->frames.empty())
            grab->frames.front().SavePng(std::string(keep) + "/NativeCardOverThePumpPanel-720x1280.png");
        for (engine::Canvas* c : Ui().canvasesInOrder()) order.push_back(c->gameObject().name());
        cardShown = Named("NativeCard") && Named("NativeCard")->activeInHierarchy();
        if (auto* card = Named("NativeCard")) {
            const auto* canvas = card->GetComponentInParent<engine::Canvas>();
            cardCanvas = canvas ? canvas->gameObject().name() : "";
            // Where the card and the pump's panel share the screen, the panel is on top.
            const engine::UiRect a = RectOf(card), b = RectOf(Named("OilPumpPanel"));
            shared = a.Overlaps(b);
            const glm::vec2 mid = (glm::max(a.min, b.min) + glm::min(a.max, b.max)) * 0.5f;
            engine::Graphic* top = Ui().RaycastTopmost(mid);
            const auto* topCanvas = top ? top->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
            onTopWhereShared = topCanvas ? topCanvas->gameObject().name() : "";
        }
        pressed["PauseButton"] = NameAt(RectOf(Named("PauseButton")).center());
        pressed["BuyButton"] = NameAt(RectOf(Under(Named("OilPumpPanel"), "BuyButton")).center());
        // A counter is no button: nothing of the strip is on top at its centre.
        for (const char* counter : {"MoneyText", "GemText", "OilText"}) {
            engine::Graphic* top = Ui().RaycastTopmost(RectOf(Named(counter)).center());
            const auto* canvas = top ? top->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
            pressed[counter] = canvas ? canvas->gameObject().name() : "nothing";
        }
    };
    ASSERT_EQ(Run(1062, "pump_walk.txt"), 0);
    EXPECT_TRUE(cardShown);
    auto place = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(place(cardCanvas), place("GameCanvas")) << "the native card draws over the game screen";
    EXPECT_LT(place("GameCanvas"), place("DesktopHostCanvas")) << "the modal adverts draw under the game screen";
    EXPECT_TRUE(shared) << "at a phone's size the card and the pump's panel share some of the screen";
    EXPECT_EQ(onTopWhereShared, "GameCanvas") << "the card covers the pump's panel";
    EXPECT_EQ(pressed["PauseButton"], "PauseButton");
    EXPECT_EQ(pressed["BuyButton"], "BuyButton");
    for (const char* counter : {"MoneyText", "GemText", "OilText"})
        EXPECT_NE(pressed[counter], "DesktopAdStrip") << counter;
}

namespace {

// What is wrong with a panel as drawn: texts over texts, a text spilling out of its box, a piece
// over the counters, the pause button or the advert banner.
std::vector<std::string> FaultsOf(engine::GameObject& panel) {
    std::vector<std::string> faults;
    std::vector<engine::Text*> texts;
    for (engine::Text* t : panel.GetComponentsInChildren<engine::Text>(false))
        if (t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0.02f) texts.push_back(t);
    for (size_t i = 0; i < texts.size(); ++i) {
        const engine::UiRect a = RectOf(&texts[i]->gameObject());
        const auto* canvas = texts[i]->gameObject().GetComponentInParent<engine::Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const float needed = texts[i]->drawnLineCount() * texts[i]->drawnFontSize() * scale;
        if (needed > a.height() * 1.15f + 2.0f)
            faults.push_back(
                fmt::format("\"{}\" spills out of its box ({} lines)", texts[i]->text, texts[i]->drawnLineCount()));
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const engine::UiRect b = RectOf(&texts[j]->gameObject());
            // A label filling its button is inside it, not over another text.
            if (a.Overlaps(b) && !(a == b))
                faults.push_back(fmt::format("\"{}\" overlaps \"{}\"", texts[i]->text, texts[j]->text));
        }
    }
    std::vector<std::pair<std::string, engine::UiRect>> keep;
    for (const char* name : {"PauseButton", "MoneyText", "GemText", "OilText", "Banner"})
        if (engine::GameObject* go = Named(name); go && go->activeInHierarchy()) keep.emplace_back(name, RectOf(go));
    const glm::vec2 screen = Driver().input().ScreenSize();
    for (engine::Graphic* g : panel.GetComponentsInChildren<engine::Graphic>(false)) {
        if (!g->isActiveAndEnabled() || g->color.a <= 0.02f) continue;
        const engine::UiRect r = RectOf(&g->gameObject());
        // A modal's dim spans the screen on purpose.
        if (r.width() >= screen.x && r.height() >= screen.y) continue;
        for (const auto& [name, rect] : keep)
            if (r.Overlaps(rect)) faults.push_back(g->gameObject().name() + " covers " + name);
    }
    return faults;
}

struct Walk {
    glm::ivec2 size;
    const char* language;
};

class PanelWalkTest : public PanelWindowTest, public ::testing::WithParamInterface<Walk> {};

}  // namespace

// Every panel of the surface, the dock and the pause menu, opened the way the player opens it (the
// miner walks into the shop's or the dock's trigger; the pause button and the settings button are
// tapped), at a phone's size and a desktop's, in both languages: no text over another or out of its
// box, nothing over the counters or the pause button, and the shop's panel beside what it sells.
// With DEEPISLE_KEEP_SHOTS=DIR each panel's frame is kept there.
TEST_P(PanelWalkTest, EveryPanelReadsAndKeepsItsPlace) {
    const Walk walk = GetParam();
    const std::string tag = fmt::format("{}x{}-{}", walk.size.x, walk.size.y, walk.language);
    std::map<std::string, std::vector<std::string>> faults;
    std::map<std::string, bool> opened;
    FrameGrab* grab = nullptr;
    std::vector<std::string> grabbed;
    at[0] = [&] {
        game::LanguageSetting::Set(walk.language);
        grab = &engine::Runtime::Current().Module<FrameGrab>();
    };
    at[110] = [] { ScriptTap({10.0f, 10.0f}); };
    struct Stop {
        std::string panel;
        std::function<glm::vec3()> where;
    };
    auto positionOf = [](auto* thing) { return thing ? thing->transform().position() : glm::vec3(0.0f); };
    const std::vector<Stop> stops = {
        {"MineUpgradePanel", [&] { return positionOf(engine::Runtime::FindFirst<game::MineUpgradeTrigger>()); }},
        {"ToolsPanel", [&] { return positionOf(engine::Runtime::FindFirst<game::ToolsShopTrigger>()); }},
        {"IdleIncomePanel", [&] { return positionOf(engine::Runtime::FindFirst<game::IdleIncomeOpenPanelTrigger>()); }},
        {"StartNewLevel", [&] { return positionOf(engine::Runtime::FindFirst<game::NextLevelTrigger>()); }},
    };
    int64_t f = 160;
    auto check = [&](const std::string& name, engine::GameObject* panel) {
        opened[name] = panel && panel->activeInHierarchy();
        if (opened[name]) faults[name] = FaultsOf(*panel);
        if (grab) grab->armed = true;
        grabbed.push_back(name);
    };
    for (const Stop& stop : stops) {
        at[f] = [stop] { game::PlayerController::SetPosition(stop.where()); };
        at[f + 70] = [&, stop] {
            engine::GameObject* panel = Named(stop.panel);
            if (stop.panel == "StartNewLevel")
                for (auto* dock : engine::Runtime::FindAll<game::StartNewLevel>())
                    if (dock->currentPanel) panel = &dock->currentPanel->gameObject();
            check(stop.panel, panel);
        };
        at[f + 80] = [] { game::PlayerController::SetPosition({0.0f, 0.0f, 0.0f}); };
        f += 130;
    }
    at[f] = [] { ScriptTap(RectOf(Named("PauseButton")).center()); };
    at[f + 40] = [&] { check("PauseMenu", Under(Named("PauseMenu"), "Card")); };
    at[f + 50] = [] { ScriptTap(RectOf(Under(Named("PauseMenu"), "Settings")).center()); };
    at[f + 90] = [&] { check("SettingsMenu", Under(Named("SettingsMenu"), "Card")); };
    std::vector<engine::PixelImage> frames;
    at[f + 100] = [&] { frames = grab->frames; };
    ASSERT_EQ(Run(f + 102, "", walk.size), 0);

    for (const char* name :
         {"MineUpgradePanel", "ToolsPanel", "IdleIncomePanel", "StartNewLevel", "PauseMenu", "SettingsMenu"}) {
        EXPECT_TRUE(opened[name]) << tag << ": " << name << " did not open";
        for (const std::string& fault : faults[name]) ADD_FAILURE() << tag << ": " << name << ": " << fault;
    }
    if (const char* keep = std::getenv("DEEPISLE_KEEP_SHOTS"))
        for (size_t i = 0; i < frames.size() && i < grabbed.size(); ++i)
            frames[i].SavePng(fmt::format("{}/{}-{}.png", keep, grabbed[i], tag));
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelWalkTest,
                         ::testing::Values(Walk{{720, 1280}, "en"}, Walk{{720, 1280}, "zh-CN"}, Walk{{1280, 720}, "en"},
                                           Walk{{1280, 720}, "zh-CN"}),
                         [](const auto& info) {
                             return fmt::format("{}x{}_{}", info.param.size.x, info.param.size.y,
                                                info.param.language[0] == 'e' ? "English" : "Chinese");
                         });
