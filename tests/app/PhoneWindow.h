// PhoneWindow: the window build run in the test's own process at phone size (720x1280, game time
// stepped at a fixed 60 frames a second), and SDL's finger, key and app events queued the way a phone
// sends them, before the frame that pumps them. Skipped where no display opens.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "app/InputDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/DrawnFrames.h"

namespace phone_window {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// One run of the window build, at phone size unless told; `at[frame]` runs before that frame pumps its
// events.
class PhoneWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        dir = std::filesystem::temp_directory_path() / ("deepisle-phone-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        engine::WallClock::Install(nullptr);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    int Run(int64_t frames, const std::string& logLevel = "error", glm::ivec2 size = {kWidth, kHeight}) {
        drawn_frames::WindowRun run;
        run.dir = dir;
        run.frames = frames;
        run.size = size;
        run.logLevel = logLevel;
        run.drawEveryFrame = drawEveryFrame;
        return drawn_frames::RunWindow(run, at);
    }

    std::filesystem::path dir;
    std::map<int64_t, std::function<void()>> at;
    // A test of what only a drawn frame holds (the debug windows are known from their drawing) has
    // every frame drawn.
    bool drawEveryFrame = false;
};

// Pixels from the bottom-left corner, as the game reads them; SDL's fingers are 0..1 from the top-left.
inline void Finger(Uint32 type, SDL_FingerID id, glm::vec2 pixels) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixels.x / kWidth;
    e.tfinger.y = 1.0f - pixels.y / kHeight;
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

inline void Tap(SDL_FingerID id, glm::vec2 pixels) {
    Finger(SDL_FINGERDOWN, id, pixels);
    Finger(SDL_FINGERUP, id, pixels);
}

inline void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// A key pressed and let go.
inline void Key(SDL_Scancode scancode, SDL_Keycode sym) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
}

inline void BackKey() { Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK); }

// Where a named UI object sits on screen, from the last layout; (-1, -1) when there is none.
inline glm::vec2 ScreenCentre(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) return {-1.0f, -1.0f};
    auto* rect = go->GetComponent<engine::RectTransform>();
    return rect ? rect->screenRect().center() : glm::vec2(-1.0f);
}

inline deepisle::InputDriver& Driver() { return *engine::Runtime::Current().FindModule<deepisle::InputDriver>(); }

}  // namespace phone_window
