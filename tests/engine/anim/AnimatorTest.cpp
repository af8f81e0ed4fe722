#include "engine/anim/Animator.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One looping state whose speed is the float "SpeedAttack" (state speed 1), as the miner's swing is.
AnimatorController SingleClip(float length, bool loop, std::vector<AnimationEvent> events, float speed) {
    // No default state is named, so the tests using this rely on the animator starting in the
    // first state listed.
    AnimatorController controller;
    // The playback speed goes in as a parameter, so a test can change it later with SetFloat.
    controller.parameters = {AnimatorParameter::Float("SpeedAttack", speed)};
    AnimatorState state;
    state.name = "Attack";
    state.clip = AnimationClip{"attack", length, loop, std::move(events)};
    state.speedParameter = "SpeedAttack";
    controller.states = {state};
    return controller;
}

// Frame numbers (1-based) on which each event fired, and the names in firing order.
struct Recorder {
    // The handler captures this, so the recorder has to stay at the same address and be alive
    // whenever the animator updates.
    explicit Recorder(Animator& animator) {
        animator.OnEvent([this](const std::string& name) {
            frames.push_back(frame);
            names.push_back(name);
        });
    }
    void Run(Animator& animator, int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Counted before Update because events fire inside it; the first frame is therefore 1.
            // The count carries on across several Run calls.
            ++frame;
            animator.Update(dt);
        }
    }
    int frame = 0;
    std::vector<int> frames;
    std::vector<std::string> names;
};

// Event times are fractions of the clip, not seconds: in a 2 s clip an event at 0.5 is reached
// after 1 s, on frame 10.
struct EventFrameCase {
    const char* label;
    float clipLength;
    float speed;
    float eventTime;
    std::vector<int> expectedFrames;  // over 20 frames of 0.1 s
};

class AnimatorEventFrames : public ::testing::TestWithParam<EventFrameCase> {};

TEST_P(AnimatorEventFrames, FiresOnTheFrameThatCrossesTheEvent) {
    const EventFrameCase& c = GetParam();
    // The clip loops, so an event recurs once per clip length of playback.
    Animator animator(SingleClip(c.clipLength, true, {{c.eventTime, "PickOn"}}, c.speed));
    Recorder recorder(animator);
    recorder.Run(animator, 20, 0.1f);
    EXPECT_EQ(recorder.frames, c.expectedFrames) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorEventFrames,
    ::testing::Values(EventFrameCase{"speed 1, event at 0.5", 1.0f, 1.0f, 0.5f, {5, 15}},
                      EventFrameCase{"speed 1, event at 0.55", 1.0f, 1.0f, 0.55f, {6, 16}},
                      EventFrameCase{"speed 2 crosses twice as early", 1.0f, 2.0f, 0.55f, {3, 8, 13, 18}},
                      EventFrameCase{"speed 0.5", 1.0f, 0.5f, 0.5f, {10}},
                      EventFrameCase{"2 s clip at speed 1", 2.0f, 1.0f, 0.5f, {10}},
                      EventFrameCase{"event at 0 fires at start and each wrap", 1.0f, 1.0f, 0.0f, {1, 10, 20}},
                      EventFrameCase{"reversed at -1 runs down from 1", 1.0f, -1.0f, 0.25f, {8, 18}},
                      EventFrameCase{"reversed at -2", 1.0f, -2.0f, 0.75f, {2, 7, 12, 17}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(AnimatorEvents, OncePerLoopOverManyLoops) {
    Animator animator(SingleClip(1.0f, true, {{0.3f, "Step"}}, 1.0f));
    Recorder recorder(animator);
    recorder.Run(animator, 100, 0.1f);
    // The event lies on a frame boundary, where rounding can shift the frame it fires on, so the
    // total over ten loops is checked instead of frame numbers.
    EXPECT_EQ(recorder.frames.size(), 10u);
}

TEST(AnimatorEvents, BigStepFiresEveryCrossingInPlayOrder) {
    // The events are listed out of time order on purpose: firing has to follow play order, not
    // list order.
    Animator forward(SingleClip(1.0f, true, {{0.7f, "B"}, {0.2f, "A"}}, 1.0f));
    Recorder f(forward);
    forward.Update(3.3f);  // crosses 0.2, 0.7, 1.2, 1.7, 2.2, 2.7, 3.2
    EXPECT_EQ(f.names, (std::vector<std::string>{"A", "B", "A", "B", "A", "B", "A"}));
    EXPECT_NEAR(forward.NormalizedTime(), 0.3f, 1e-5f);

    Animator reversed(SingleClip(1.0f, true, {{0.2f, "A"}, {0.7f, "B"}}, -1.0f));
    Recorder r(reversed);
    reversed.Update(2.6f);  // from 1 down to -1.6: 0.7, 0.2, -0.3, -0.8, -1.3
    EXPECT_EQ(r.names, (std::vector<std::string>{"B", "A", "B", "A", "B"}));
    // Wrapping works below zero too: 1 - 2.6 = -1.6, and adding 2 whole loops gives 0.4.
    EXPECT_NEAR(reversed.NormalizedTime(), 0.4f, 1e-5f);
}

TEST(AnimatorEvents, ReversedPlayStartsAtTheEndAndRunsDown) {
    Animator animator(SingleClip(1.0f, true, {}, -1.0f));
    animator.Update(0.1f);
    // Negative speed counts down from 1, so the first step gives 1 - 0.1 = 0.9 and the second 0.9
    // - 0.25 = 0.65.
    EXPECT_NEAR(animator.NormalizedTime(), 0.9f, 1e-5f);
    animator.Update(0.25f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.65f, 1e-5f);
}

TEST(AnimatorEvents, OneShotClipFiresOnceAndHoldsItsEnd) {
    Animator animator(SingleClip(1.0f, false, {{0.5f, "Mid"}, {1.0f, "End"}}, 1.0f));
    Recorder recorder(animator);
    // Fifty frames are five clip lengths. Time stops at 1, and holding there must not fire the
    // event at the end again.
    recorder.Run(animator, 50, 0.1f);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"Mid", "End"}));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST(AnimatorEvents, SpeedParameterChangesMidClipAndZeroHolds) {
    Animator animator(SingleClip(1.0f, true, {{0.5f, "PickOn"}}, 1.0f));
    Recorder recorder(animator);
    recorder.Run(animator, 3, 0.1f);  // 0.3
    animator.SetFloat("SpeedAttack", 0.0f);
    // Ten frames at speed 0 leave the time at 0.3, and standing still crosses nothing.
    recorder.Run(animator, 10, 0.1f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.3f, 1e-5f);
    EXPECT_TRUE(recorder.frames.empty());
    animator.SetFloat("SpeedAttack", 3.0f);
    recorder.Run(animator, 1, 0.1f);  // 0.6
    // One step at speed 3 goes from 0.3 to 0.6 and crosses 0.5; the frame is 3 + 10 + 1 = 14.
    EXPECT_EQ(recorder.frames, std::vector<int>{14});
    EXPECT_FLOAT_EQ(animator.CurrentSpeed(), 3.0f);
}

TEST(AnimatorEvents, NamedHandlersAndRemoval) {
    Animator animator(SingleClip(1.0f, true, {{0.25f, "PickOn"}, {0.75f, "PickOff"}}, 1.0f));
    int on = 0;
    int off = 0;
    // The returned id identifies this one handler for RemoveHandler; the other handler's id is not
    // needed.
    const int onId = animator.OnEvent("PickOn", [&] { ++on; });
    animator.OnEvent("PickOff", [&] { ++off; });
    // Ten steps of 0.1 make one loop, so both events fire once.
    for (int i = 0; i < 10; ++i) animator.Update(0.1f);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
    animator.RemoveHandler(onId);
    // The second loop reaches both events again, but after the removal just the PickOff count
    // moves on.
    for (int i = 0; i < 10; ++i) animator.Update(0.1f);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 2);
}

// The miner's states with the parameter names its animation front sets.
AnimatorController Miner() {
    AnimatorController c;
    c.parameters = {AnimatorParameter::Bool("Run"),         AnimatorParameter::Bool("PickAttack"),
                    AnimatorParameter::Bool("Climb"),       AnimatorParameter::Bool("ClimbToGround"),
                    AnimatorParameter::Float("Speed"),      AnimatorParameter::Float("SpeedAttack", 1.0f),
                    AnimatorParameter::Float("ClimbSpeed"), AnimatorParameter::Float("StartClimb", 1.0f)};
    // Builds a transition from a target and conditions; exit time and blend settings keep their
    // defaults.
    auto when = [](std::string to, std::vector<AnimatorCondition> conditions) {
        AnimatorTransition t;
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        return t;
    };
    using M = AnimatorConditionMode;
    // The fields are name, clip, speed, speed parameter and outgoing transitions. An empty
    // parameter name means that no parameter scales the speed.
    AnimatorState idle{"Idle", {"idle", 2.0f, true, {}}, 1.0f, "", {when("Run", {{"Run", M::If, 0}})}};
    AnimatorState run{"Run",
                      {"run", 0.6f, true, {{0.25f, "OnStickmanStep"}, {0.75f, "OnStickmanStep"}}},
                      1.0f,
                      "Speed",
                      {when("Idle", {{"Run", M::IfNot, 0}})}};
    AnimatorState attack{"Attack",
                         {"attack", 0.8f, true, {{0.5f, "PickOn"}, {0.8f, "PickOff"}}},
                         1.0f,
                         "SpeedAttack",
                         {when("Idle", {{"PickAttack", M::IfNot, 0}})}};
    AnimatorState climb{
        "Climb", {"climb", 1.0f, true, {}}, 1.0f, "ClimbSpeed", {when("Idle", {{"Climb", M::IfNot, 0}})}};
    // With no conditions, the exit time alone decides: the state leaves for Idle once its clip has
    // played to 1.
    AnimatorTransition done = when("Idle", {});
    done.hasExitTime = true;
    done.exitTime = 1.0f;
    AnimatorState toGround{"ClimbToGround", {"climbToGround", 0.5f, false, {}}, 1.0f, "StartClimb", {done}};
    c.states = {idle, run, attack, climb, toGround};
    // These apply whatever the current state is, so Run can go straight to Attack without listing
    // that transition itself.
    c.anyStateTransitions = {when("Attack", {{"PickAttack", M::If, 0}}), when("Climb", {{"Climb", M::If, 0}}),
                             when("ClimbToGround", {{"ClimbToGround", M::If, 0}})};
    c.defaultState = "Idle";
    return c;
}

TEST(AnimatorTransitions, BoolParametersDriveTheStates) {
    // Has to exist before the animator is built, so that warnings from construction are captured.
    LogCapture log;
    Animator animator(Miner(), "Miner");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Miner"));
    EXPECT_EQ(animator.CurrentState(), "Idle");

    animator.SetBool("Run", true);
    // SetBool just stores the value; the state changes in the next Update.
    animator.Update(0.02f);
    EXPECT_EQ(animator.CurrentState(), "Run");

    animator.SetBool("Run", false);
    animator.SetBool("PickAttack", true);  // any-state transition wins over Run -> Idle
    animator.Update(0.02f);
    EXPECT_EQ(animator.CurrentState(), "Attack");
    // The update that entered Attack already played 0.02 s of it, so after these two the progress
    // is 0.22 / 0.8 = 0.275.
    animator.Update(0.1f);
    animator.Update(0.1f);
    // Staying in the attack: the any-state transition must not restart the swing every frame.
    EXPECT_NEAR(animator.StateProgress(), (0.02 + 0.2) / 0.8, 1e-5);

    animator.SetBool("PickAttack", false);
    animator.Update(0.02f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST(AnimatorTransitions, ExitTimeWaitsForTheClipToFinish) {
    Animator animator(Miner(), "Miner");
    animator.SetBool("ClimbToGround", true);
    animator.Update(0.1f);
    // Cleared so that the any-state transition cannot pull the animator back out of Idle after the
    // climb-out ends.
    animator.SetBool("ClimbToGround", false);
    EXPECT_EQ(animator.CurrentState(), "ClimbToGround");
    // The entering update played the first 0.1 s, so four more reach the end exactly. The state
    // still holds, because transitions are tested before time advances.
    for (int i = 0; i < 4; ++i) animator.Update(0.1f);  // 0.5 s played of a 0.5 s clip
    EXPECT_EQ(animator.CurrentState(), "ClimbToGround");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST(AnimatorTransitions, FloatConditionsAndCrossfade) {
    AnimatorController c;
    c.parameters = {AnimatorParameter::Float("Speed")};
    // The last three values are whether an exit time applies, the exit time and the fade length,
    // here 0.2.
    AnimatorTransition toRun{"Run", {{"Speed", AnimatorConditionMode::Greater, 0.1f}}, false, 1.0f, 0.2f};
    AnimatorTransition toIdle{"Idle", {{"Speed", AnimatorConditionMode::Less, 0.1f}}, false, 1.0f, 0.0f};
    c.states = {AnimatorState{"Idle", {}, 1.0f, "", {toRun}}, AnimatorState{"Run", {}, 1.0f, "", {toIdle}}};
    Animator animator(c);
    animator.SetFloat("Speed", 0.1f);  // not greater
    animator.Update(0.1f);
    // Sitting exactly on the threshold does not pass: Greater is strict.
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetFloat("Speed", 0.5f);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Run");
    EXPECT_EQ(animator.PreviousState(), "Idle");
    // The update that starts the fade also advances it: 0.1 of 0.2 gives a weight of 0.5.
    EXPECT_NEAR(animator.BlendWeight(), 0.5f, 1e-5f);
    animator.Update(0.1f);
    // The second step completes the fade, which clears the previous state and leaves the new one
    // at full weight.
    EXPECT_EQ(animator.PreviousState(), "");
    EXPECT_FLOAT_EQ(animator.BlendWeight(), 1.0f);
    animator.SetFloat("Speed", 0.0f);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST(AnimatorParameters, UnknownOrMistypedNamesWarnOnceAndAreIgnored) {
    LogCapture log;
    Animator animator(Miner(), "Miner");
    animator.SetBool("Jump", true);
    // Repeated to show that a name used every frame does not flood the log.
    animator.SetBool("Jump", true);
    EXPECT_FALSE(animator.GetBool("Jump"));
    // The failed GetBool read above adds no second warning for the same name.
    EXPECT_EQ(log.Count("\"Jump\""), 1u);

    animator.SetFloat("Run", 5.0f);  // Run is a bool
    animator.SetFloat("Run", 5.0f);
    // The float write is dropped rather than converted, so the bool keeps its value.
    EXPECT_FALSE(animator.GetBool("Run"));
    EXPECT_EQ(log.Count("\"Run\""), 1u);

    animator.SetFloat("Speed", 0.75f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.75f);
    EXPECT_FLOAT_EQ(animator.GetFloat("SpeedAttack"), 1.0f);  // authored default
}

TEST(AnimatorController, ValidateReportsBrokenData) {
    LogCapture log;
    AnimatorController c;
    c.parameters = {AnimatorParameter::Bool("Run")};
    // The data is broken on purpose in several places: the target state and the condition's
    // parameter do not exist, the clip length is 0 and the default state is missing.
    AnimatorTransition bad{"Nowhere", {{"Speed", AnimatorConditionMode::Greater, 0.0f}}};
    c.states = {AnimatorState{"Idle", {"idle", 0.0f, true, {}}, 1.0f, "Run", {bad}}};
    c.defaultState = "Missing";
    // One call has to report the problems checked below together, not stop at the first.
    EXPECT_FALSE(c.Validate("Test"));
    EXPECT_TRUE(log.Contains("\"Nowhere\""));
    EXPECT_TRUE(log.Contains("\"Speed\""));
    EXPECT_TRUE(log.Contains("clip length 0"));
    EXPECT_TRUE(log.Contains("\"Missing\""));

    // The animator still runs: the bad transition never fires, the zero-length clip plays as 1 s.
    Animator animator(c);
    animator.Update(0.5f);
    // The missing default state falls back to the first state listed.
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // Without a controller there is no state to play; Update has to cope and the state name stays
    // empty.
    Animator empty;
    empty.Update(0.1f);
    EXPECT_EQ(empty.CurrentState(), "");
}

}  // namespace
}  // namespace engine
