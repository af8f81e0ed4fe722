#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::WindowEvent;
using engine::WindowEventType;
using platform::SdlWindow;

namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AppWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
        engine::WindowOptions options;
        options.title = "window test";
        options.width = 320;
        options.height = 200;
        ASSERT_TRUE(window.Open(options));
    }
    SdlWindow window;
};

}  // namespace

TEST(AppWindowDisplay, UnavailableWithoutDisplayVariables) {
    EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(SdlWindow::DisplayAvailable());
    SdlWindow window;
    // Opening still fails softly, without a crash.
    engine::LogCapture capture;
    EXPECT_FALSE(window.Open({}));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Window:"));
}

TEST_F(AppWindow, OpensWithCoreContextAndRequestedSize) {
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(320, 200));
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    window.Swap();
}

TEST_F(AppWindow, PumpReportsQuitFocusAndRawEvents) {
    window.PumpEvents();  // drop the start-up events
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window.NativeWindow()));
    SDL_PushEvent(&focus);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = focus.window.windowID;
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<WindowEventType> events;
    std::vector<Uint32> rawTypes;
    const int count =
        window.PumpEvents([&](const WindowEvent& e) { events.push_back(e.type); },
                          [&](const void* raw) { rawTypes.push_back(static_cast<const SDL_Event*>(raw)->type); });
    EXPECT_GE(count, 4);
    EXPECT_EQ(events, (std::vector<WindowEventType>{WindowEventType::FocusLost, WindowEventType::Quit}));
    EXPECT_NE(std::find(rawTypes.begin(), rawTypes.end(), static_cast<Uint32>(SDL_KEYDOWN)), rawTypes.end());
    EXPECT_TRUE(window.QuitRequested());
    EXPECT_FALSE(window.HasFocus());
    window.ClearQuitRequest();
    EXPECT_FALSE(window.QuitRequested());
}

// A phone's system moves the app with these; each reaches the game as its own window event, once.
TEST_F(AppWindow, PumpReportsTheAppLifecycle) {
    window.PumpEvents();
    const std::pair<Uint32, WindowEventType> cases[] = {
        {SDL_APP_WILLENTERBACKGROUND, WindowEventType::WillEnterBackground},
        {SDL_APP_DIDENTERFOREGROUND, WindowEventType::DidEnterForeground},
        {SDL_APP_TERMINATING, WindowEventType::Terminating},
        {SDL_APP_LOWMEMORY, WindowEventType::LowMemory},
    };
    for (const auto& [sdlType, expected] : cases) {
        SDL_Event event{};
        event.type = sdlType;
        SDL_PushEvent(&event);
        std::vector<WindowEventType> events;
        window.PumpEvents([&](const WindowEvent& e) { events.push_back(e.type); });
        EXPECT_EQ(events, std::vector<WindowEventType>{expected}) << sdlType;
    }
    EXPECT_FALSE(window.QuitRequested());
}

// Touches come as finger events only: SDL's mouse copies of them would press a button twice.
TEST_F(AppWindow, TouchesMakeNoMouseEvents) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(AppWindow, FullscreenToggleSwitchesTheWindowMode) {
    auto* sdlWindow = static_cast<SDL_Window*>(window.NativeWindow());
    window.ToggleFullscreen();
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    window.ToggleFullscreen();
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}
