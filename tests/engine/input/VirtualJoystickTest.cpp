#include "engine/input/VirtualJoystick.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

// One over the square root of 2: each component of a unit vector at 45 degrees.
constexpr float kDiagonal = 0.70710678f;

// 1000 x 800 screen: the drag radius is 0.12 x 800 = 96 px and presses count below y = 480.
class VirtualJoystickTest : public ::testing::Test {
protected:
    void SetUp() override { input.SetScreenSize(1000, 800); }
    // One frame: BeginFrame, the given input changes, then the joystick update.
    template <class F>
    void Frame(F&& changes) {
        // Must come before the changes; run after them, it would clear the press flags before
        // Update could read them.
        input.BeginFrame();
        changes();
        joystick.Update(input);
    }
    void Frame() {
        Frame([] {});
    }
    Input input;
    VirtualJoystick joystick;
};

TEST_F(VirtualJoystickTest, DragIsClampedToTheRadius) {
    Frame([&] { input.InjectPointer(true, {300.0f, 200.0f}); });
    EXPECT_TRUE(joystick.IsDragging());
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(joystick.RadiusPixels(), 96.0f);

    Frame([&] { input.InjectPointerMove({348.0f, 200.0f}); });
    EXPECT_NEAR(joystick.Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(joystick.Vertical(), 0.0f, 1e-5f);

    Frame([&] { input.InjectPointerMove({800.0f, 700.0f}); });  // far up-right, beyond the radius
    EXPECT_NEAR(joystick.Horizontal(), kDiagonal, 1e-4f);
    EXPECT_NEAR(joystick.Vertical(), kDiagonal, 1e-4f);
    EXPECT_EQ(joystick.PressPosition(), glm::vec2(300.0f, 200.0f));
    EXPECT_NEAR(std::hypot(joystick.KnobPosition().x - 300.0f, joystick.KnobPosition().y - 200.0f), 96.0f, 1e-3f);

    Frame([&] { input.InjectPointerMove({300.0f, 50.0f}); });  // straight down, clamped
    EXPECT_NEAR(joystick.Vertical(), -1.0f, 1e-5f);
    EXPECT_EQ(joystick.Source(), JoystickSource::Pointer);
}

TEST_F(VirtualJoystickTest, PressesAboveTheActiveAreaDoNotDrag) {
    Frame([&] { input.InjectPointer(true, {300.0f, 500.0f}); });
    // Moving down into the active area starts no drag, because the position of the press is what
    // counts.
    Frame([&] { input.InjectPointerMove({400.0f, 300.0f}); });
    EXPECT_FALSE(joystick.IsDragging());
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
}

TEST_F(VirtualJoystickTest, PointerUpAndReleaseReturnToRest) {
    Frame([&] { input.InjectPointer(true, {300.0f, 200.0f}); });
    Frame([&] { input.InjectPointerMove({396.0f, 200.0f}); });
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 1.0f);
    Frame([&] { input.InjectPointer(false, {396.0f, 200.0f}); });
    EXPECT_FALSE(joystick.IsDragging());
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));

    // Programmatic release while the finger stays down: rest until the next press.
    Frame([&] { input.InjectPointer(true, {300.0f, 200.0f}); });
    Frame([&] { input.InjectPointerMove({396.0f, 200.0f}); });
    // Called between two updates: the value must drop to zero at once, without waiting for the
    // next Update.
    joystick.Release();
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    // The pointer is still held 100 px left of the old centre, so a drag that resumed by itself
    // would read as full left.
    Frame([&] { input.InjectPointerMove({200.0f, 200.0f}); });
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    EXPECT_FALSE(joystick.IsDragging());
    Frame([&] { input.InjectPointer(false, {200.0f, 200.0f}); });
    Frame([&] { input.InjectPointer(true, {200.0f, 200.0f}); });
    Frame([&] { input.InjectPointerMove({200.0f, 248.0f}); });
    // The new press moved the centre to {200, 200}, so 48 px up gives 48 / 96 = 0.5.
    EXPECT_NEAR(joystick.Vertical(), 0.5f, 1e-5f);
}

// The list does not own its keys; it refers to an array that lives as long as the table it is
// written in.
struct KeysCase {
    std::initializer_list<Key> keys;
    glm::vec2 expected;
};

TEST_F(VirtualJoystickTest, KeysAreDigitalWithNormalisedDiagonals) {
    // Opposite keys cancel and two keys for one direction count once: W, S and D leave {1, 0}, W
    // with Up stays {0, 1}. Diagonals are scaled to length 1, so moving diagonally is no faster.
    const KeysCase table[] = {
        {{Key::W}, {0.0f, 1.0f}},
        {{Key::D}, {1.0f, 0.0f}},
        {{Key::Left}, {-1.0f, 0.0f}},
        {{Key::Down}, {0.0f, -1.0f}},
        {{Key::W, Key::D}, {kDiagonal, kDiagonal}},
        {{Key::A, Key::S}, {-kDiagonal, -kDiagonal}},
        {{Key::Left, Key::Up}, {-kDiagonal, kDiagonal}},
        {{Key::W, Key::Up}, {0.0f, 1.0f}},
        {{Key::A, Key::D}, {0.0f, 0.0f}},
        {{Key::W, Key::S, Key::D}, {1.0f, 0.0f}},
    };
    for (const KeysCase& c : table) {
        Frame([&] {
            for (Key key : c.keys) input.InjectKey(key, true);
        });
        EXPECT_NEAR(joystick.Horizontal(), c.expected.x, 1e-5f);
        EXPECT_NEAR(joystick.Vertical(), c.expected.y, 1e-5f);
        EXPECT_LE(glm::length(joystick.Value()), 1.0f + 1e-6f);
        // Keys stay held across frames, so each row lets go of its own or they would add to the
        // next one.
        Frame([&] {
            for (Key key : c.keys) input.InjectKey(key, false);
        });
        EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    }
}

TEST_F(VirtualJoystickTest, GamepadDeadZoneRescalesTheRange) {
    // The rows fit a dead zone of 0.2 with the remaining range stretched to 0..1. {0.1, 0.1} has
    // length 0.14 and reads as zero, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and {1, 1} is limited to
    // length 1.
    const std::pair<glm::vec2, glm::vec2> table[] = {
        {{0.1f, 0.1f}, {0.0f, 0.0f}},
        {{0.6f, 0.0f}, {0.5f, 0.0f}},
        {{0.0f, -1.0f}, {0.0f, -1.0f}},
        {{1.0f, 1.0f}, {kDiagonal, kDiagonal}},
    };
    for (const auto& [stick, expected] : table) {
        Frame([&] { input.InjectGamepadStick(stick); });
        EXPECT_NEAR(joystick.Horizontal(), expected.x, 1e-4f);
        EXPECT_NEAR(joystick.Vertical(), expected.y, 1e-4f);
    }
}

TEST_F(VirtualJoystickTest, PointerBeatsGamepadBeatsKeys) {
    // All three sources become active in the same frame, so the order of injection cannot decide
    // the winner.
    Frame([&] {
        input.InjectKey(Key::A, true);
        input.InjectGamepadStick({0.0f, 1.0f});
        input.InjectPointer(true, {300.0f, 200.0f});
    });
    EXPECT_EQ(joystick.Source(), JoystickSource::Pointer);
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));  // finger down at rest still owns the stick
    Frame([&] { input.InjectPointer(false, {300.0f, 200.0f}); });
    EXPECT_EQ(joystick.Source(), JoystickSource::Gamepad);
    EXPECT_FLOAT_EQ(joystick.Vertical(), 1.0f);
    // A centred stick no longer claims the joystick, so A, held since the first frame, takes over.
    Frame([&] { input.InjectGamepadStick({0.0f, 0.0f}); });
    EXPECT_EQ(joystick.Source(), JoystickSource::Keys);
    EXPECT_FLOAT_EQ(joystick.Horizontal(), -1.0f);
}

TEST_F(VirtualJoystickTest, DisabledReadsZeroAndRadiusFollowsScreenHeight) {
    joystick.SetEnabled(false);
    Frame([&] { input.InjectKey(Key::W, true); });
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    joystick.SetEnabled(true);
    // Nothing is injected here: W is still held in Input, so the joystick picks it up without a
    // new press.
    Frame();
    EXPECT_FLOAT_EQ(joystick.Vertical(), 1.0f);

    input.SetScreenSize(2000, 1600);
    Frame();
    // 0.12 x 1600 = 192; the radius is read after an update with the new screen size.
    EXPECT_FLOAT_EQ(joystick.RadiusPixels(), 192.0f);
}

}  // namespace
}  // namespace engine
