#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so frame counts land on tween ends exactly

// A component with nothing but a value, used as the target of a value tween and as an owner whose
// death should end tweens.
struct Panel : Behaviour {
    float alpha = 1.0f;
};

// Returns the angle in degrees between two rotations. A quaternion and its negative are the same
// rotation, hence the abs, and the dot product is the cosine of half the angle, hence the factor
// 2. Rounding can push the dot slightly above 1, where acos gives NaN, so it is capped first.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

class TweenTest : public ::testing::Test {
protected:
    Runtime rt;
    Scene& scene = rt.scenes().CreateScene("t");
    GameObject& box = scene.CreateObject("box");
    Transform& tf = box.transform();

    void Step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) rt.Tick(dt);
    }
};

TEST_F(TweenTest, MoveEasesOutByDefaultAndLandsExactlyOnItsEnd) {
    int completions = 0;
    Tween t = Tweens::Move(tf, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_TRUE(t.IsActive());
    Step(4);
    EXPECT_FLOAT_EQ(tf.position().x, 3.0f);  // out-quad at half time: 0.75 of the way
    Step(4);
    EXPECT_EQ(tf.position(), glm::vec3(4, 0, 0));
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(completions, 1);
    // Further frames must not fire the callback again.
    Step(4);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEndsNotWhenCreated) {
    Tween t = Tweens::Move(tf, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(2);
    EXPECT_TRUE(t.IsActive());                  // waiting counts as active
    EXPECT_EQ(tf.position(), glm::vec3(0.0f));  // untouched during the delay
    tf.SetPosition({4, 0, 0});
    // The move runs from 4, where the object was put during the delay, so halfway is 4 + 6 * 0.5 =
    // 7. A start read at creation would give 5.
    Step(6);  // 0.25 s of delay left, then 0.5 s of the move
    EXPECT_FLOAT_EQ(tf.position().x, 7.0f);
}

TEST_F(TweenTest, KillStopsQuietlyWhileCompleteJumpsToTheEndAndCallsBack) {
    GameObject& other = scene.CreateObject("other");
    std::vector<std::string> calls;
    Tween killed =
        Tweens::Move(tf, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("killed"); });
    Tween completed = Tweens::Move(other.transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        calls.push_back("completed");
    });
    Step(2);
    killed.Kill();
    completed.Complete();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(killed.IsComplete());
    EXPECT_FALSE(completed.IsActive());
    EXPECT_TRUE(completed.IsComplete());
    EXPECT_FLOAT_EQ(tf.position().x, 2.0f);
    EXPECT_EQ(other.transform().position(), glm::vec3(8, 0, 0));
    Step(10);
    EXPECT_FLOAT_EQ(tf.position().x, 2.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"completed"});

    // Completing a tween that has not started yet still reads its start and lands on its end.
    tf.SetPosition({1, 1, 1});
    Tween fresh = Tweens::MoveAxis(tf, TweenAxis::X, 5.0f, 1.0f).SetRelative();
    fresh.Complete();
    fresh.Complete();  // a second call changes nothing
    EXPECT_EQ(tf.position(), glm::vec3(6, 1, 1));
}

TEST_F(TweenTest, ScaledTimeFollowsTheTimeScaleAndRealTimeIgnoresIt) {
    struct Row {
        float timeScale;
        bool realTime;
        float expected;  // progress of a 1 s linear tween after one 0.25 s frame
    };
    const Row rows[] = {{0.0f, false, 0.0f}, {0.0f, true, 0.25f}, {2.0f, false, 0.5f}, {2.0f, true, 0.25f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "timeScale " << row.timeScale << " realTime " << row.realTime);
        // Each row gets its own object, so tweens left running from earlier rows cannot disturb
        // the value being checked.
        GameObject& go = scene.CreateObject("row");
        rt.time().timeScale = row.timeScale;
        Tweens::Move(go.transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(row.realTime);
        rt.Tick(0.25f);
        EXPECT_FLOAT_EQ(go.transform().position().x, row.expected);
    }
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbackOrCrash) {
    int calls = 0;
    GameObject& later = scene.CreateObject("later");
    Tween now = Tweens::Move(tf, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tween atFrameEnd = Tweens::Scale(later.transform(), 2.0f, 1.0f).OnComplete([&] { ++calls; });
    Step(2);
    // Immediate destruction ends the tween within the call, with no tick needed.
    Runtime::DestroyImmediate(box);
    EXPECT_FALSE(now.IsActive());
    Runtime::Destroy(later);
    EXPECT_TRUE(atFrameEnd.IsActive());  // the object lives until the end of the frame
    Step(1);
    EXPECT_FALSE(atFrameEnd.IsActive());
    // The handle outlives both tween and target, and using it then has to be harmless.
    now.Complete();  // no target: nothing to land on and no callback
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, ValueTweenDiesWithItsOwnerComponentAndWithAnUnloadedScene) {
    Panel& panel = box.AddComponent<Panel>();
    float seenAlpha = -1.0f;
    // The type of the end value picks the tweened type, here float. The owner passed first ties
    // the tween's life to the panel, since the manager cannot tell what the two lambdas refer to.
    Tween fade = Tweens::TweenValue(
        &panel, [&] { return panel.alpha; },
        [&](float a) {
            panel.alpha = a;
            seenAlpha = a;
        },
        0.0f, 1.0f);
    Step(2);
    EXPECT_LT(seenAlpha, 1.0f);
    Runtime::DestroyImmediate(panel);  // the setter would now write into freed memory
    EXPECT_FALSE(fade.IsActive());
    Step(10);

    Scene& other = rt.scenes().CreateScene("other");
    GameObject& boat = other.CreateObject("boat");
    int calls = 0;
    Tween sail = Tweens::Move(boat.transform(), {20, 0, 0}, 6.0f).OnComplete([&] { ++calls; });
    Step(1);
    // Unloading takes an unknown number of frames, so the loop ticks until it reports done. A
    // completion would have raised calls, so zero shows that the unload ended the tween rather
    // than finishing it.
    auto unload = rt.scenes().UnloadSceneAsync(other);
    while (!unload->isDone()) Step(1);
    EXPECT_FALSE(sail.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, RotateToEulerAnglesTakesTheShortWayRound) {
    tf.SetEulerAngles({0, 350, 0});
    Tweens::Rotate(tf, glm::vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 the short way is +20 degrees. A quarter of the time gives 355 and half gives
    // 360, the identity; glm's quat constructor takes w first.
    Step(2);
    EXPECT_NEAR(AngleBetween(tf.rotation(), Transform::EulerToQuat({0, 355, 0})), 0.0f, 0.05f);
    Step(2);
    EXPECT_NEAR(AngleBetween(tf.rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.05f);  // through 0, not 180
    Step(4);
    EXPECT_NEAR(tf.eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, TurnAndLocalRotateUseTheObjectsOwnFrame) {
    // A whole angle above half a turn is not shortened.
    Tweens::Turn(tf, {1, 0, 0}, 270.0f, 1.0f).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(AngleBetween(tf.rotation(), Transform::EulerToQuat({135, 0, 0})), 0.0f, 0.05f);
    Step(4);
    EXPECT_NEAR(AngleBetween(tf.rotation(), Transform::EulerToQuat({270, 0, 0})), 0.0f, 0.05f);

    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& lid = scene.CreateObject("lid");
    lid.transform().SetParent(&parent.transform(), ParentMode::ZeroLocal);
    Tweens::LocalRotate(lid.transform(), glm::vec3(-120, 0, 0), 0.5f).SetEase(Ease::OutBounce);
    Step(4);
    EXPECT_NEAR(AngleBetween(lid.transform().localRotation(), Transform::EulerToQuat({-120, 0, 0})), 0.0f, 0.05f);
    EXPECT_NEAR(AngleBetween(lid.transform().rotation(), Transform::EulerToQuat({-120, 90, 0})), 0.0f, 0.05f);
}

TEST_F(TweenTest, DelayedCallOnRealTimeFiresWhileTheGameIsFrozen) {
    rt.time().timeScale = 0.0f;
    std::vector<std::string> calls;
    // Real time is the default for a delayed call; passing false as the third argument puts it on
    // scaled time, which never advances here.
    Tween real = Tweens::DelayedCall(0.5f, [&] { calls.push_back("real"); });
    Tweens::DelayedCall(
        0.5f, [&] { calls.push_back("scaled"); }, false);
    Tween killed = Tweens::DelayedCall(0.25f, [&] { calls.push_back("killed"); });
    Panel& owner = box.AddComponent<Panel>();
    // The fourth argument is an owner. Destroying it one frame before the call is due cancels the
    // call.
    Tweens::DelayedCall(
        0.25f, [&] { calls.push_back("orphan"); }, true, &owner);
    Step(1);
    killed.Kill();
    Runtime::DestroyImmediate(owner);
    // Frame 3 is past the 0.25 s at which the killed and orphaned calls were due, but still short
    // of the 0.5 s of the real one.
    Step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(real.IsActive());
    Step(1);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
    EXPECT_FALSE(real.IsActive());
    Step(20);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    tf.SetPosition({0, 0, 7});
    // Two tweens write the same transform in the same frames. Each must change only its own axis,
    // or it would overwrite the other's progress and the z of 7. Without a parent, local and world
    // positions agree.
    Tweens::MoveAxis(tf, TweenAxis::Y, 5.0f, 1.0f);
    Tweens::LocalMoveAxis(tf, TweenAxis::X, 3.0f, 0.5f).SetEase(Ease::Linear);
    Step(8);
    EXPECT_EQ(tf.position(), glm::vec3(3, 5, 7));

    Tweens::ScaleAxis(tf, TweenAxis::Z, 0.0f, 0.5f);
    Step(4);
    EXPECT_EQ(tf.localScale(), glm::vec3(1, 1, 0));
}

TEST_F(TweenTest, TweenStartedFromACallbackBeginsNextFrameFromWhereTheFirstEnded) {
    Tweens::Move(tf, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Move(tf, {3, 0, 0}, 0.5f).SetEase(Ease::Linear);
    });
    // The second tween is created during frame 4 and does not advance in it, so x is still 1. It
    // then reads 1 as its start, and two of its four frames bring it halfway to 3.
    Step(4);
    EXPECT_FLOAT_EQ(tf.position().x, 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(tf.position().x, 2.0f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheOthersKeepPlaying) {
    LogCapture log;
    GameObject& other = scene.CreateObject("other");
    Tweens::Move(tf, {1, 0, 0}, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::Move(other.transform(), {1, 0, 0}, 0.5f);
    // The exception must not leave Tick, and the second tween, which still has frames to go, must
    // reach its end.
    EXPECT_NO_THROW(Step(4));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(other.transform().position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, LoopsRelativeEndsAndBadInput) {
    // Two yoyo loops are one trip out and one back, 4 frames each. Frame 6 is halfway back, and
    // the tween finishes on its start value rather than on its target.
    Tween yoyo = Tweens::Move(tf, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopMode::Yoyo);
    Step(6);
    EXPECT_FLOAT_EQ(tf.position().x, 0.5f);  // on the way back
    Step(2);
    EXPECT_EQ(tf.position().x, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());

    GameObject& other = scene.CreateObject("other");
    other.transform().SetPosition({1, 0, 0});
    // Three passes of 2 frames end at frame 6. The relative end is fixed once, at 1 + 2 = 3;
    // adding the offset on every loop would end at 7.
    Tween restart = Tweens::Move(other.transform(), {2, 0, 0}, 0.25f).SetRelative().SetLoops(3);
    Step(5);
    EXPECT_TRUE(restart.IsActive());
    Step(1);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_EQ(other.transform().position(), glm::vec3(3, 0, 0));

    LogCapture log;
    // A negative duration gives a warning and a tween that lands on its end at the next tick, so
    // code waiting for completion is not stuck.
    Tween bad = Tweens::Scale(tf, 3.0f, -1.0f);
    Step(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "duration"));
    EXPECT_EQ(tf.localScale(), glm::vec3(3.0f));
    EXPECT_TRUE(bad.IsComplete());

    // A default-made handle refers to no tween. Calls on it do nothing, and the setters still
    // return something that can be chained.
    Tween empty;
    empty.Kill();
    empty.Complete();
    EXPECT_FALSE(empty.SetEase(Ease::InBounce).OnComplete([] {}).IsActive());
}

TEST_F(TweenTest, ValueTweensDriveColoursAndAnchoredPositions) {
    glm::vec4 tint(1.0f);
    glm::vec2 anchored(0.0f, -100.0f);
    // A null owner means nothing ends the tween early, so the captured variables must outlive it;
    // here they last for the whole test. Halfway, alpha is 1 - 0.5 * 0.5 = 0.75.
    Tweens::TweenValue(
        nullptr, [&] { return tint; }, [&](const glm::vec4& c) { tint = c; }, glm::vec4(1, 0, 0, 0.5f), 0.5f)
        .SetEase(Ease::Linear);
    Tweens::TweenValue(
        nullptr, [&] { return anchored; }, [&](const glm::vec2& p) { anchored = p; }, glm::vec2(0, 100), 0.5f)
        .SetUpdate(true);
    Step(2);
    EXPECT_FLOAT_EQ(tint.g, 0.5f);
    EXPECT_FLOAT_EQ(tint.a, 0.75f);
    Step(2);
    EXPECT_EQ(tint, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(anchored, glm::vec2(0, 100));
}

TEST_F(TweenTest, OwnerCanBeKilledInBulkAndScaleFromZeroWithInBounce) {
    tf.SetLocalScale(glm::vec3(0.0f));
    Tween pop = Tweens::Scale(tf, 1.0f, 0.2f).SetEase(Ease::InBounce);
    Tweens::Move(tf, {1, 1, 1}, 1.0f);
    // Half of the 0.2 s scale, where InBounce gives 0.234375 of the way from 0 to 1.
    rt.Tick(0.1f);
    EXPECT_NEAR(tf.localScale().x, 0.234375f, 1e-4f);
    // Both tweens were created on the transform, yet they count as owned by its game object, so
    // both are killed.
    EXPECT_EQ(Tweens::Manager().KillOwnedBy(box), 2);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

// Starts a tween on its first Update and notes x in every LateUpdate, which shows where in the
// frame tweens are stepped.
struct Starter : Behaviour {
    std::vector<float> seenInLateUpdate;
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        Tweens::Move(transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    }
    void LateUpdate() override { seenInLateUpdate.push_back(transform().position().x); }
};

TEST_F(TweenTest, TweenStartedInUpdateAdvancesBeforeLateUpdateOfTheSameFrame) {
    // A module made in the middle of a frame is first stepped the next frame, so the app makes the
    // tween module at start-up; do the same here.
    Tweens::Manager();
    Starter& s = box.AddComponent<Starter>();
    // A 1 s linear move covers 0.125 per frame. If tweens were stepped before Update or after
    // LateUpdate, the first entry would be 0.
    Step(2);
    EXPECT_EQ(s.seenInLateUpdate, (std::vector<float>{0.125f, 0.25f}));
}

TEST_F(TweenTest, CallbacksMayDestroyTheTargetOrCompleteOtherTweens) {
    GameObject& other = scene.CreateObject("other");
    int otherDone = 0;
    Tween slow = Tweens::Move(other.transform(), {5, 0, 0}, 10.0f).OnComplete([&] { ++otherDone; });
    // Fires in frame 2 and finishes another tween, then destroys its own target, all while the
    // manager is stepping. The tween still counts as complete because it had reached its end
    // before the callback ran.
    Tween t = Tweens::Move(tf, {1, 0, 0}, 0.25f).OnComplete([&] {
        slow.Complete();
        Runtime::DestroyImmediate(box);
    });
    int updates = 0;
    // Also strikes in frame 2, halfway through its 4 frames, so this tween ends without
    // completing. Tween t must be stepped first: once "other" is gone, slow could no longer
    // complete and otherDone would stay 0.
    Tween selfDestroy = Tweens::Scale(other.transform(), 2.0f, 0.5f).OnUpdate([&] {
        if (++updates == 2) Runtime::DestroyImmediate(other);
    });
    Step(4);
    EXPECT_EQ(otherDone, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(selfDestroy.IsActive());
    EXPECT_FALSE(selfDestroy.IsComplete());
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

}  // namespace
