#include "engine/input/InputScript.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

TEST(InputScript, ParsesEventsCommentsAndBlankLines) {
    // Starts non-empty to show that a successful parse clears the text.
    std::string error = "stale";
    // The text mixes a CRLF ending, leading blanks, a tab, a trailing comment and a last line
    // without a newline; all of them must parse.
    const auto script = InputScript::Parse(
        "# walk right, then tap start\n"
        "\n"
        "0 1 0\r\n"
        "  0.5\t-0.25   0.75   # trailing comment\n"
        "0.5 tap 0.5 0.1\n"
        "2 0 0",
        &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(error, "");
    ASSERT_EQ(script->Events().size(), 4u);
    const InputScriptEvent& second = script->Events()[1];
    EXPECT_EQ(second.type, InputScriptEvent::Type::Joystick);
    EXPECT_DOUBLE_EQ(second.time, 0.5);
    EXPECT_FLOAT_EQ(second.x, -0.25f);
    EXPECT_FLOAT_EQ(second.y, 0.75f);
    // Lines are counted from 1 with comments and blanks included, so the number matches what an
    // editor shows.
    EXPECT_EQ(second.line, 4);
    const InputScriptEvent& tap = script->Events()[2];
    EXPECT_EQ(tap.type, InputScriptEvent::Type::Tap);
    EXPECT_FLOAT_EQ(tap.y, 0.1f);
    // The time of the last event, here the one on the final line.
    EXPECT_DOUBLE_EQ(script->Duration(), 2.0);

    // A script with no events is valid, and the error pointer may be null.
    EXPECT_TRUE(InputScript::Parse("", &error));
    EXPECT_TRUE(InputScript::Parse("# nothing\n\n", nullptr));
}

// One malformed script and the message it must give.
struct BadCase {
    const char* text;
    const char* message;  // the whole error text
};

class InputScriptBadLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(InputScriptBadLine, FailsWithItsLineNumber) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, &error));
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadLine,
    ::testing::Values(BadCase{"abc 1 0", "input script line 1: time 'abc' is not a number"},
                      BadCase{"# header\n\n0 0 0\nsoon 0 0", "input script line 4: time 'soon' is not a number"},
                      BadCase{"0.5 1",
                              "input script line 1: expected '<seconds> <horizontal> <vertical>' or '<seconds> tap "
                              "<x> <y>', got 2 fields"},
                      BadCase{"0.5 1 0 7",
                              "input script line 1: expected '<seconds> <horizontal> <vertical>' or '<seconds> "
                              "tap <x> <y>', got 4 fields"},
                      BadCase{"0.5 left 0", "input script line 1: horizontal 'left' is not a number"},
                      BadCase{"0.5 0 1x", "input script line 1: vertical '1x' is not a number"},
                      BadCase{"0.5 nan 0", "input script line 1: horizontal 'nan' is not a number"},
                      BadCase{"0.5 1.5 0", "input script line 1: horizontal 1.5 is outside -1..1"},
                      BadCase{"0 0 0\n0.5 0 -2", "input script line 2: vertical -2 is outside -1..1"},
                      BadCase{"-1 0 0", "input script line 1: time -1 is negative"},
                      BadCase{"1e999 0 0", "input script line 1: time '1e999' is not a number"},
                      BadCase{"1 0 0\n0.5 0 0", "input script line 2: time 0.5 is before the previous event's time 1"},
                      BadCase{"0.5 tap 1.2 0.5", "input script line 1: tap x 1.2 is outside 0..1"},
                      BadCase{"0.5 tap 0.5 -0.1", "input script line 1: tap y -0.1 is outside 0..1"},
                      BadCase{"0.5 tap 0.5", "input script line 1: expected '<seconds> tap <x> <y>', got 3 fields"},
                      BadCase{"0.5 tap x y", "input script line 1: tap x 'x' is not a number"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(InputScript, LoadReadsAFileAndReportsAMissingOne) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/dir/script.txt", &error));
    EXPECT_EQ(error, "input script: cannot read '/nonexistent/dir/script.txt'");

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("deepisle_input_script_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << "0 0 1\n1 tap 0.5 0.5\n";
    const auto script = InputScript::Load(path.string(), &error);
    std::filesystem::remove(path);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Events().size(), 2u);
}

// A 120 fps run driven only by the script; frame n runs at game time n / 120 (accumulated, as the app's
// clock is).
class ScriptedRun : public ::testing::Test {
protected:
    void Load(const char* text) {
        std::string error;
        auto script = InputScript::Parse(text, &error);
        ASSERT_TRUE(script) << error;
        scripted.emplace(std::move(*script));
        // Tap positions are fractions of this size: 0.2 and 0.9 become pixel (200, 450).
        input.SetScreenSize(1000, 500);
    }
    // Runs one frame and records it, so the index in the vectors is the frame number. The script
    // has to be applied before the joystick updates, and the values are read after both. Time
    // moves on last, which puts frame 0 at time 0.
    void Step() {
        input.BeginFrame();
        scripted->Apply(time, input, joystick);
        joystick.Update(input);
        pressed.push_back(input.PointerPressed());
        held.push_back(input.PointerHeld());
        released.push_back(input.PointerReleased());
        values.push_back(joystick.Value());
        time += 1.0 / 120.0;
    }
    Input input;
    VirtualJoystick joystick;
    // Optional because it is built from a parsed script, which exists only after Load.
    std::optional<ScriptedInput> scripted;
    double time = 0.0;
    std::vector<bool> pressed;
    std::vector<bool> held;
    std::vector<bool> released;
    std::vector<glm::vec2> values;
};

TEST_F(ScriptedRun, JoystickChangesOnTheFirstFrameAtOrAfterEachEvent) {
    Load(
        "0 1 0\n"
        "0.5 0 1\n"
        "0.504 0.3 -0.3  # between frames 60 and 61\n"
        "1 -0.5 0.25\n"
        "1 0 0           # same time: the later line wins\n"
        "1.5 -1 -1\n");
    for (int i = 0; i <= 240; ++i) Step();
    const std::pair<int, glm::vec2> table[] = {
        {0, {1.0f, 0.0f}},   {59, {1.0f, 0.0f}},  {60, {0.0f, 1.0f}},    {61, {0.3f, -0.3f}},   {119, {0.3f, -0.3f}},
        {120, {0.0f, 0.0f}}, {179, {0.0f, 0.0f}}, {180, {-1.0f, -1.0f}}, {240, {-1.0f, -1.0f}},
    };
    for (const auto& [frame, expected] : table) {
        EXPECT_NEAR(values[frame].x, expected.x, 1e-6f) << "frame " << frame;
        EXPECT_NEAR(values[frame].y, expected.y, 1e-6f) << "frame " << frame;
    }
    EXPECT_EQ(joystick.Source(), JoystickSource::Script);
    EXPECT_TRUE(scripted->Finished());
}

TEST_F(ScriptedRun, TapIsPressedForExactlyOneFrameAtItsPosition) {
    Load(
        "0.25 tap 0.2 0.9\n"
        "0.25 tap 0.4 0.1   # due at once: waits until the first has been released\n");
    // 0.25 s is frame 30. The first tap is down on 30 and up on 31, the second down on 32 and up
    // on 33. The position is checked inside the loop because it is not recorded per frame.
    for (int i = 0; i < 60; ++i) {
        Step();
        if (i == 30) {
            EXPECT_EQ(input.PointerPosition(), glm::vec2(200.0f, 450.0f));  // y from the bottom
        }
        if (i == 32) {
            EXPECT_EQ(input.PointerPosition(), glm::vec2(400.0f, 50.0f));
        }
    }
    for (int i = 0; i < 60; ++i) {
        const bool tapFrame = i == 30 || i == 32;
        const bool releaseFrame = i == 31 || i == 33;
        EXPECT_EQ(pressed[i], tapFrame) << "frame " << i;
        // Held matches pressed exactly, so the pointer is down for that single frame and no
        // longer.
        EXPECT_EQ(held[i], tapFrame) << "frame " << i;
        EXPECT_EQ(released[i], releaseFrame) << "frame " << i;
    }
    EXPECT_TRUE(scripted->Finished());
    // Taps alone never move the stick.
    for (const glm::vec2& v : values) EXPECT_EQ(v, glm::vec2(0.0f));
}

TEST_F(ScriptedRun, ReleaseDropsTheScriptedValueUntilTheNextEvent) {
    Load("0 1 0\n1 0 -1\n");
    Step();
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 1.0f);
    // The event at 0 has already been applied and is not applied again, so the stick stays at zero
    // until the event at 1 s.
    joystick.Release();
    Step();
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    while (time < 1.0 + 1e-9) Step();
    // The loop runs until the clock has passed 1 s. Its 1e-9 margin makes sure that the frame at 1
    // s is still run when the summed time lands on 1.0 or a rounding error above it.
    EXPECT_FLOAT_EQ(joystick.Vertical(), -1.0f);
}

}  // namespace
}  // namespace engine

// A token of megabytes is named in the error cut to a bounded length, control characters escaped.
TEST(InputScript, AHugeTokenIsCutInTheError) {
    struct Case {
        std::string text;
    } cases[] = {
        {std::string(1u << 20, 'x') + " 0 0\n"},
        {"0 " + std::string(10u << 20, '7') + "x 0\n"},
        {"0 tap 0.5 \x1b[2J" + std::string(1u << 20, 'y') + "\n"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(c.text, &error));
        EXPECT_LT(error.size(), 400u) << error.substr(0, 100);
        EXPECT_EQ(error.find('\x1b'), std::string::npos);
    }
}
