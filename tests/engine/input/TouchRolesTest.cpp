// Which finger steers and which presses, fed with real SDL finger records as the queue delivers them.
#include "engine/input/TouchRoles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr float kWidth = 720.0f, kHeight = 1280.0f;

// One step of a case: an SDL finger event (or a mouse button with id -1), then what each role reads.
struct Step {
    Uint32 type;  // SDL_FINGERDOWN/MOTION/UP, or SDL_MOUSEBUTTONDOWN/UP
    SDL_FingerID id;
    glm::vec2 at;  // pixels from the bottom-left
    bool steerHeld, pressHeld;
};

class TouchRolesTest : public ::testing::Test {
protected:
    void SetUp() override { input.SetScreenSize(static_cast<int>(kWidth), static_cast<int>(kHeight)); }
    void Send(const Step& s) {
        SDL_Event e{};
        e.type = s.type;
        if (s.type == SDL_MOUSEBUTTONDOWN || s.type == SDL_MOUSEBUTTONUP) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(s.at.x);
            e.button.y = static_cast<int>(kHeight - s.at.y);
        } else {
            e.tfinger.fingerId = s.id;
            e.tfinger.x = s.at.x / kWidth;
            e.tfinger.y = 1.0f - s.at.y / kHeight;
        }
        input.HandleSdlEvent(&e);
    }
    // Lower screen steers, except the button square at the bottom-right corner.
    static bool CanSteer(glm::vec2 at) { return at.y < kHeight * 0.6f && !(at.x > 600.0f && at.y < 120.0f); }
    void Frame() {
        roles.Update(input, CanSteer);
        input.BeginFrame();
    }
    Input input;
    TouchRoles roles;
};

TEST_F(TouchRolesTest, TheFirstFingerThatMayStartTheStickSteersAndAnotherPresses) {
    const glm::vec2 low{300, 300}, high{300, 1000}, button{650, 60};
    struct Case {
        const char* name;
        std::vector<Step> steps;  // each step is its own frame
    };
    const Case cases[] = {
        {"steer, press beside it, lift the press, lift the steer",
         {{SDL_FINGERDOWN, 1, low, true, false},
          {SDL_FINGERDOWN, 2, high, true, true},
          {SDL_FINGERUP, 2, high, true, false},
          {SDL_FINGERMOTION, 1, low + glm::vec2(50, 0), true, false},
          {SDL_FINGERUP, 1, low, false, false}}},
        {"a first finger high up presses; a second low steers",
         {{SDL_FINGERDOWN, 1, high, false, true}, {SDL_FINGERDOWN, 2, low, true, true}}},
        {"a finger on a button in the lower screen presses, not steers",
         {{SDL_FINGERDOWN, 1, button, false, true}, {SDL_FINGERDOWN, 2, low, true, true}}},
        {"a third finger has no role while both are taken",
         {{SDL_FINGERDOWN, 1, low, true, false},
          {SDL_FINGERDOWN, 2, high, true, true},
          {SDL_FINGERDOWN, 3, low, true, true},
          {SDL_FINGERUP, 3, low, true, true}}},
        {"the mouse is one finger",
         {{SDL_MOUSEBUTTONDOWN, 0, low, true, false},
          {SDL_MOUSEBUTTONUP, 0, low, false, false},
          {SDL_MOUSEBUTTONDOWN, 0, high, false, true}}},
    };
    for (const Case& c : cases) {
        input.ReleaseAll();
        Frame();
        Frame();
        int n = 0;
        for (const Step& s : c.steps) {
            Send(s);
            roles.Update(input, CanSteer);
            const std::string where = std::string(c.name) + ", step " + std::to_string(n++);
            EXPECT_EQ(roles.Steer().held, s.steerHeld) << where;
            EXPECT_EQ(roles.Press().held, s.pressHeld) << where;
            input.BeginFrame();
        }
    }
}

TEST_F(TouchRolesTest, LiftingOrLosingTheSteeringFingerReleasesItOnce) {
    Send({SDL_FINGERDOWN, 4, {300, 300}, true, false});
    roles.Update(input, CanSteer);
    EXPECT_TRUE(roles.Steer().pressed);
    input.BeginFrame();
    Send({SDL_FINGERMOTION, 4, {380, 300}, true, false});
    roles.Update(input, CanSteer);
    EXPECT_FALSE(roles.Steer().pressed);
    EXPECT_EQ(roles.Steer().position, glm::vec2(380, 300));
    input.BeginFrame();
    Send({SDL_FINGERUP, 4, {380, 300}, false, false});
    roles.Update(input, CanSteer);
    EXPECT_TRUE(roles.Steer().released);
    EXPECT_FALSE(roles.Steering());
    input.BeginFrame();
    roles.Update(input, CanSteer);
    EXPECT_FALSE(roles.Steer().released) << "a release is seen for one frame";

    // The window lost focus: every finger is let go, and the roles with them.
    Send({SDL_FINGERDOWN, 5, {300, 300}, true, false});
    Send({SDL_FINGERDOWN, 6, {300, 1000}, true, true});
    Frame();
    EXPECT_TRUE(roles.Steering());
    input.ReleaseAll();
    roles.Update(input, CanSteer);
    EXPECT_TRUE(roles.Steer().released);
    EXPECT_TRUE(roles.Press().released);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.Fingers().empty());
}

TEST_F(TouchRolesTest, ATapWithinOneFramePressesAndReleasesTogether) {
    Send({SDL_FINGERDOWN, 7, {300, 1000}, false, true});
    Send({SDL_FINGERUP, 7, {300, 1000}, false, false});
    roles.Update(input, CanSteer);
    EXPECT_TRUE(roles.Press().pressed);
    EXPECT_TRUE(roles.Press().released);
    EXPECT_FALSE(roles.Press().held);
}

}  // namespace
}  // namespace engine
