// Presses the window build must not misread, at phone size: taps where the pause button sits while
// the loader still covers the island, the back key and a trip to the background during loading, and
// fingers and mouse clicks on an open debug window; and the loader's layout held either way. SDL events are queued
// before the frame pumps them and the game is checked in the same process. Skipped where no display opens.
#include "PhoneWindow.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/PanelBuilder.h"
#include "game/presentation/PausePanel.h"

namespace {

using namespace phone_window;
using WindowPressesTest = PhoneWindowFixture;

// Where the pause button sits at this size (pixels from the bottom-left), before it is laid out.
constexpr glm::vec2 kPausePlace{660.0f, 1215.0f};

// The pause button's centre once the island's screen is laid out, else its place at this size.
glm::vec2 PauseButtonPlace() {
    const glm::vec2 laidOut = ScreenCentre("PauseButton");
    return laidOut.x > 0.0f ? laidOut : kPausePlace;
}

void TapPauseButtonPlace() { Tap(7, PauseButtonPlace()); }

std::string ActiveScene() {
    engine::Scene* scene = engine::Runtime::Current().scenes().GetActiveScene();
    return scene ? scene->name() : "";
}

bool PauseOpen() { return game::PausePanel::Instance() && game::PausePanel::Instance()->IsOpen(); }

// A mouse button pressed and let go at a point (pixels from the bottom-left, as the game reads them).
void MouseClick(glm::vec2 pixels) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(pixels.x);
        e.button.y = static_cast<int>(kHeight - pixels.y);
        SDL_PushEvent(&e);
    }
}

// A button of the game's own kind, one screen pixel to one unit, that counts its clicks.
engine::Button& CountingButton(const std::string& name, glm::vec2 centre, int& clicks) {
    engine::Runtime::BuildScope scope;
    engine::GameObject& canvasGo = engine::Runtime::Current().scenes().GetActiveScene()->CreateObject(name + "Canvas");
    canvasGo.AddComponent<engine::RectTransform>();
    auto& canvas = canvasGo.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    engine::GameObject& go = game::PanelBuilder::Node(name, canvasGo, {0, 0}, centre, {200, 100});
    game::PanelBuilder::AddImage(go, engine::Color(0.9f, 0.3f, 0.3f)).raycastTarget = true;
    auto& button = go.AddComponent<engine::Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
}

}  // namespace

// The loader fills its bar in about a second once the island is loaded (by frame 3 here), shows 100 %
// for a second and hands over near frame 123.
TEST_F(WindowPressesTest, PressesDuringTheLoaderNeverKeepItOnScreen) {
    struct Moment {
        const char* name;
        int64_t frame;
        std::function<void()> press;
        bool pausedAfter;  // what the player asked for is there once the loader has gone
    };
    const std::vector<Moment> moments = {
        {"a tap while the bar fills", 30, TapPauseButtonPlace, false},
        {"a tap as the bar is nearly full", 58, TapPauseButtonPlace, false},
        {"a tap at 100 %", 80, TapPauseButtonPlace, false},
        {"a tap just before the hand-over", 118, TapPauseButtonPlace, false},
        {"the back key", 40, BackKey, true},
        {"a trip to the background", 40,
         [] {
             Push(SDL_APP_WILLENTERBACKGROUND);
             Push(SDL_APP_DIDENTERBACKGROUND);
         },
         true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string(m.name) + " at frame " + std::to_string(m.frame));
        std::filesystem::remove_all(dir);
        at.clear();
        at[m.frame] = m.press;
        at[m.frame + 6] = [] {
            Push(SDL_APP_WILLENTERFOREGROUND);
            Push(SDL_APP_DIDENTERFOREGROUND);
        };
        std::string sceneAfter;
        bool loaderLeft = true, pausedAfter = !m.pausedAfter;
        double timeBefore = -1.0, timeAfter = -1.0;
        at[150] = [&] { timeBefore = engine::Time::time(); };
        at[190] = [&] {
            sceneAfter = ActiveScene();
            loaderLeft = engine::GameObject::Find("LoaderCanvas") != nullptr;
            pausedAfter = PauseOpen();
            timeAfter = engine::Time::time();
        };
        ASSERT_EQ(Run(192), 0);
        EXPECT_NE(sceneAfter, "Loader");
        EXPECT_FALSE(sceneAfter.empty());
        EXPECT_FALSE(loaderLeft) << "the loader is gone";
        EXPECT_EQ(pausedAfter, m.pausedAfter);
        if (!m.pausedAfter) {
            EXPECT_GT(timeAfter, timeBefore + 0.4) << "and the island plays";
        }
    }
}

// The loader reads at the game screen's scale held either way: upright its parts stand in a column,
// on a wide screen the picture beside the title and the bar; on a squarer screen all of it shrinks to
// fit. Each part is whole on screen, none over another.
TEST_F(WindowPressesTest, TheLoaderReadsAtTheGameScreensScaleHeldEitherWay) {
    const std::vector<std::string> parts = {"Title", "LoadingPicture", "Loading", "ProgressTrack", "ProgressText"};
    struct Screen {
        glm::ivec2 size;
        float titlePixels;  // 150 units of the game screen, 1080 of which span the screen's short side
    };
    const std::vector<Screen> screens = {
        {{kWidth, kHeight}, 100.0f},
        {{kHeight, kWidth}, 100.0f},
        {{768, 1024}, 80.0f},  // the page, 1920 units long, shrinks to the 1440 there are
        {{1024, 768}, 80.0f},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.size.x) + "x" + std::to_string(screen.size.y));
        std::filesystem::remove_all(dir);
        at.clear();
        bool shown = false;
        float titlePixels = 0.0f;
        int titleLines = 0;
        std::vector<engine::UiRect> rects;
        at[20] = [&] {
            engine::GameObject* canvas = engine::GameObject::Find("LoaderCanvas");
            engine::GameObject* page = engine::GameObject::Find("Page");
            engine::GameObject* title = engine::GameObject::Find("Title");
            shown = canvas && page && title && title->GetComponent<engine::Text>();
            if (!shown) return;
            const auto* text = title->GetComponent<engine::Text>();
            titlePixels = text->drawnFontSize() * canvas->GetComponent<engine::Canvas>()->scaleFactor() *
                          page->transform().localScale().y;
            titleLines = text->drawnLineCount();
            for (const std::string& name : parts) {
                engine::GameObject* go = engine::GameObject::Find(name);
                auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
                rects.push_back(rect ? rect->screenRect() : engine::UiRect{});
            }
        };
        ASSERT_EQ(Run(22, "error", screen.size), 0);
        ASSERT_TRUE(shown) << "the loader shows its title";
        EXPECT_NEAR(titlePixels, screen.titlePixels, 1.0f);
        EXPECT_EQ(titleLines, 1);
        EXPECT_NEAR(rects[3].max.x - rects[3].min.x, screen.titlePixels * 780.0f / 150.0f, 1.0f)
            << "the bar, 780 units long";
        const engine::UiRect whole{{0.0f, 0.0f}, glm::vec2(screen.size)};
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(whole.Contains(rects[i].min) && whole.Contains(rects[i].max)) << parts[i] << " on screen";
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << parts[i] << " and " << parts[j];
        }
    }
}

TEST_F(WindowPressesTest, AFingerOnAnOpenDebugWindowDoesNotSteerAndOneBesideItDoes) {
    // The debug menu's window spans x 20..460 and y 660..1080 here; the stick may start below y 768.
    const glm::vec2 onWindow{200.0f, 720.0f}, beside{560.0f, 720.0f};
    const glm::vec2 drag{120.0f, 0.0f};
    bool windowThere = false, besideFree = false;
    bool steeredOnWindow = true, steeredBeside = false;
    float stickOnWindow = 1.0f, stickBeside = 0.0f;
    glm::vec3 p0{0.0f}, p1{0.0f}, p2{0.0f}, p3{0.0f};
    drawEveryFrame = true;

    at[60] = [] { Tap(9, {360.0f, 900.0f}); };          // tap to start
    at[150] = [] { Key(SDL_SCANCODE_F10, SDLK_F10); };  // the desktop's way to open the debug menu
    at[170] = [&] {
        engine::GameObject* menu = engine::GameObject::Find("DebugMenu");
        windowThere = menu && menu->activeInHierarchy();
        besideFree = !engine::Runtime::Current().Module<engine::UiSystem>().IsScreenPointOverUi(beside);
        p0 = game::PlayerController::Position();
        Finger(SDL_FINGERDOWN, 1, onWindow);
    };
    at[172] = [&] { Finger(SDL_FINGERMOTION, 1, onWindow + drag); };
    at[200] = [&] {
        steeredOnWindow = Driver().touchRoles().Steering();
        stickOnWindow = Driver().joystick().Horizontal();
        p1 = game::PlayerController::Position();
        Finger(SDL_FINGERUP, 1, onWindow + drag);
    };
    at[210] = [&] {
        p2 = game::PlayerController::Position();
        Finger(SDL_FINGERDOWN, 2, beside);
    };
    at[212] = [&] { Finger(SDL_FINGERMOTION, 2, beside + drag); };
    at[240] = [&] {
        steeredBeside = Driver().touchRoles().Steering();
        stickBeside = Driver().joystick().Horizontal();
        p3 = game::PlayerController::Position();
        Finger(SDL_FINGERUP, 2, beside + drag);
    };
    ASSERT_EQ(Run(242), 0);

    ASSERT_TRUE(windowThere) << "the debug menu is open";
    ASSERT_TRUE(besideFree) << "and nothing of the UI lies beside it";
    EXPECT_FALSE(steeredOnWindow);
    EXPECT_EQ(stickOnWindow, 0.0f);
    EXPECT_LT(glm::length(p1 - p0), 0.02f) << "the miner stays put";
    EXPECT_TRUE(steeredBeside);
    EXPECT_GT(stickBeside, 0.5f);
    EXPECT_GT(glm::length(p3 - p2), 0.3f) << "the miner walks";
}

// Every kind of press that lands on an open debug window stops there: the game's button drawn beneath
// it is neither clicked nor shown pressed, while the same presses beside the window click one there.
TEST_F(WindowPressesTest, APressOnAnOpenDebugWindowNeverReachesTheButtonBeneath) {
    // The debug menu's window spans x 20..460 and y 660..1080 here.
    const glm::vec2 beneath{200.0f, 900.0f}, beside{590.0f, 900.0f};
    int clicksBeneath = 0, clicksBeside = 0;
    engine::Button* under = nullptr;
    bool windowOverButton = false, windowBeside = true;
    engine::SelectionState heldState = engine::SelectionState::Pressed;
    std::vector<std::string> misses;
    drawEveryFrame = true;

    at[60] = [] { Tap(9, {360.0f, 900.0f}); };          // tap to start
    at[150] = [] { Key(SDL_SCANCODE_F10, SDLK_F10); };  // open the debug menu
    at[160] = [&] {
        under = &CountingButton("Beneath", beneath, clicksBeneath);
        CountingButton("Beside", beside, clicksBeside);
    };
    at[170] = [&] {
        const auto& ui = engine::Runtime::Current().Module<engine::UiSystem>();
        windowOverButton = under && ui.IsOverDebugWindow(beneath);
        windowBeside = ui.IsOverDebugWindow(beside);
    };
    // Each press, and how many clicks each button has had once it is done.
    struct Press {
        const char* name;
        int64_t frame;
        std::function<void()> push;
        int beneathAfter, besideAfter;
    };
    const std::vector<Press> presses = {
        {"a finger's tap on the window", 172, [&] { Tap(3, beneath); }, 0, 0},
        {"a mouse click on the window", 180, [&] { MouseClick(beneath); }, 0, 0},
        {"a finger held on the window", 188, [&] { Finger(SDL_FINGERDOWN, 4, beneath); }, 0, 0},
        {"and moved on it", 192, [&] { Finger(SDL_FINGERMOTION, 4, beneath + glm::vec2(20.0f, 0.0f)); }, 0, 0},
        {"and let go on it", 200, [&] { Finger(SDL_FINGERUP, 4, beneath + glm::vec2(20.0f, 0.0f)); }, 0, 0},
        {"a finger's tap beside it", 210, [&] { Tap(5, beside); }, 0, 1},
        {"a mouse click beside it", 220, [&] { MouseClick(beside); }, 0, 2},
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        at[p.frame] = p.push;
        const int64_t check = i + 1 < presses.size() ? presses[i + 1].frame - 1 : p.frame + 8;
        at[check] = [&, i] {
            const Press& q = presses[i];
            if (clicksBeneath != q.beneathAfter || clicksBeside != q.besideAfter)
                misses.push_back(std::string(q.name) + ": " + std::to_string(clicksBeneath) + " clicks beneath, " +
                                 std::to_string(clicksBeside) + " beside");
        };
    }
    at[196] = [&] { heldState = under ? under->state() : engine::SelectionState::Pressed; };
    ASSERT_EQ(Run(232), 0);

    ASSERT_TRUE(windowOverButton) << "the debug menu is open over the button";
    ASSERT_FALSE(windowBeside) << "and leaves the other one free";
    EXPECT_TRUE(misses.empty()) << ::testing::PrintToString(misses);
    EXPECT_NE(heldState, engine::SelectionState::Pressed)
        << "a finger held on the window never shows the button pressed";
}
