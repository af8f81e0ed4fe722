#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kStep = 0.125f;

class SequenceTest : public ::testing::Test {
protected:
    Runtime rt;
    Scene& scene = rt.scenes().CreateScene("t");
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    std::vector<std::string> calls;
    int frame = 0;

    void Step(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            rt.Tick(dt);
        }
    }
    // Records "name@frame" when called.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { calls.push_back(name + "@" + std::to_string(frame)); };
    }
};

TEST_F(SequenceTest, JoinedTweensEndTogetherAndAnAppendedOneStartsAfterThem) {
    Sequence seq = Tweens::NewSequence();
    seq.Join(Tweens::Rotate(a.transform(), glm::vec3(0, 90, 0), 1.0f).OnComplete(Mark("rotate")))
        .Join(Tweens::MoveAxis(a.transform(), TweenAxis::Y, 2.0f, 1.0f).OnComplete(Mark("moveY")))
        .Append(Tweens::Move(a.transform(), {4, 2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("moveTo")));
    seq.OnComplete(Mark("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    Step(7);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(a.transform().position().x, 0.0f);  // the appended move has not begun
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"rotate@8", "moveY@8"}));
    EXPECT_TRUE(seq.IsActive());
    Step(2);
    // The appended move read its start (y = 2) when its slot began.
    EXPECT_NEAR(a.transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(a.transform().position().y, 2.0f, 1e-5f);
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"rotate@8", "moveY@8", "moveTo@12", "sequence@12"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(a.transform().position(), glm::vec3(4, 2, 0));
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireInTimelineOrder) {
    Sequence seq = Tweens::NewSequence();
    seq.AppendCallback(Mark("start"))
        .Append(Tweens::Move(a.transform(), {1, 0, 0}, 0.25f).OnComplete(Mark("move")))
        .AppendInterval(0.5f)
        .Join(Tweens::Scale(b.transform(), 2.0f, 0.25f).OnComplete(Mark("joinedToInterval")))
        .AppendCallback(Mark("afterInterval"))
        .InsertCallback(0.125f, Mark("inserted"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Step(10);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start@1", "inserted@1", "move@2", "joinedToInterval@4", "afterInterval@6"}));
}

TEST_F(SequenceTest, KillStopsEveryChildAndCompleteFinishesThemInOrder) {
    Sequence killed = Tweens::NewSequence();
    Tween child = Tweens::Move(a.transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Mark("killedChild"));
    killed.Append(child).AppendCallback(Mark("killedCallback"));
    killed.OnComplete(Mark("killedSequence"));

    Sequence completed = Tweens::NewSequence();
    completed.Append(Tweens::Move(b.transform(), {1, 0, 0}, 1.0f).OnComplete(Mark("first")))
        .Append(Tweens::MoveAxis(b.transform(), TweenAxis::Y, 3.0f, 1.0f).SetRelative().OnComplete(Mark("second")))
        .AppendCallback(Mark("callback"));
    completed.OnComplete(Mark("completedSequence"));

    Step(2);
    killed.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_FLOAT_EQ(a.transform().position().x, 2.0f);

    completed.Complete();
    EXPECT_FALSE(completed.IsActive());
    // The second move read its start after the first had landed.
    EXPECT_EQ(b.transform().position(), glm::vec3(1, 3, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"first@2", "second@2", "callback@2", "completedSequence@2"}));
    Step(20);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FLOAT_EQ(a.transform().position().x, 2.0f);
}

TEST_F(SequenceTest, ChildEasesApplyWithinTheirSlots) {
    Sequence seq = Tweens::NewSequence();
    seq.AppendInterval(1.0f)
        .Append(Tweens::MoveAxis(a.transform(), TweenAxis::X, 4.0f, 1.0f))  // out-quad by default
        .Append(Tweens::MoveAxis(a.transform(), TweenAxis::X, 0.0f, 1.0f).SetEase(Ease::InQuad));
    // Frame 12 is 1.5 s, halfway through the first move, since the interval takes the first
    // second. Frame 20 is 2.5 s, halfway through the second, which starts from the 4 the first one
    // reached.
    Step(12);
    EXPECT_FLOAT_EQ(a.transform().position().x, 3.0f);  // 0.75 of the first slot
    Step(8);
    EXPECT_FLOAT_EQ(a.transform().position().x, 3.0f);  // 4 - 4 * 0.25
    Step(4);
    EXPECT_EQ(a.transform().position().x, 0.0f);
}

TEST_F(SequenceTest, TheSequenceClockDecidesBetweenScaledAndRealTime) {
    rt.time().timeScale = 0.0f;
    Sequence real = Tweens::NewSequence();
    // The child's own setting does not matter inside a sequence.
    real.Append(Tweens::Move(a.transform(), {1, 0, 0}, 0.5f).SetUpdate(false).OnComplete(Mark("real")));
    real.SetUpdate(true);
    Sequence scaled = Tweens::NewSequence();
    scaled.Append(Tweens::Move(b.transform(), {1, 0, 0}, 0.5f).SetUpdate(true).OnComplete(Mark("scaled")));
    Step(4);
    EXPECT_EQ(calls, std::vector<std::string>{"real@4"});
    EXPECT_TRUE(scaled.IsActive());

    // At double speed each frame adds 0.25 s of scaled time, so the 0.5 s move, frozen until now,
    // ends two frames later at frame 6.
    rt.time().timeScale = 2.0f;
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"real@4", "scaled@6"}));
}

TEST_F(SequenceTest, AChildWhoseTargetDiesDropsOutAndTheRestPlaysOn) {
    Sequence seq = Tweens::NewSequence();
    seq.Join(Tweens::Move(a.transform(), {1, 0, 0}, 1.0f).OnComplete(Mark("doomed")))
        .Join(Tweens::Move(b.transform(), {1, 0, 0}, 1.0f).OnComplete(Mark("survivor")))
        .AppendCallback(Mark("after"));
    seq.OnComplete(Mark("sequence"));
    Step(2);
    // The lost child does not shorten the timeline: the callback stays at 1 s, frame 8, and
    // "doomed" is never recorded.
    Runtime::DestroyImmediate(a);
    EXPECT_TRUE(seq.IsActive());
    Step(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"survivor@8", "after@8", "sequence@8"}));
    EXPECT_EQ(b.transform().position(), glm::vec3(1, 0, 0));
}

TEST_F(SequenceTest, OnlyAFreshSequenceTakesFreshTweens) {
    LogCapture log;
    Tween started = Tweens::Move(a.transform(), {1, 0, 0}, 1.0f);
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Move(b.transform(), {1, 0, 0}, 0.5f));
    Step(1);
    // The first tick has started both the sequence and the separate move, so each of the two
    // appends below is refused for a different reason. The durations stay at 0.5 and 0.
    seq.Append(Tweens::Scale(b.transform(), 2.0f, 0.5f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already playing"));
    Sequence other = Tweens::NewSequence();
    other.Append(started);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    Step(8);
    // Refused tweens are not lost: they play on their own.
    EXPECT_EQ(b.transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(a.transform().position(), glm::vec3(1, 0, 0));
}

TEST_F(SequenceTest, LoopingSequenceReplaysItsChildrenFromTheirFirstStart) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::MoveAxis(a.transform(), TweenAxis::X, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Mark("pass"));
    seq.SetLoops(2);
    // Six frames are one pass of 0.5 s plus half of the next. Reading the start again would give x
    // = 2 there, since the first pass ended on its own target.
    Step(6);
    EXPECT_FLOAT_EQ(a.transform().position().x, 1.0f);  // second pass, from the first start again
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"pass@4", "pass@8"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromAChildCallbackStopsItThere) {
    Sequence seq = Tweens::NewSequence();
    // The kill arrives while the sequence is stepping its own child. Neither the next child nor
    // the sequence's OnComplete may run after it.
    seq.Append(Tweens::Move(a.transform(), {1, 0, 0}, 0.25f).OnComplete([&] { seq.Kill(); }))
        .Append(Tweens::Move(b.transform(), {1, 0, 0}, 0.25f).OnComplete(Mark("never")));
    seq.OnComplete(Mark("never"));
    Step(8);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(b.transform().position(), glm::vec3(0.0f));
}

}  // namespace
