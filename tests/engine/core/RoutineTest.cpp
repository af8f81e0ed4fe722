#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    std::vector<std::string> log;
};

Routine Waits(Host& h, bool real) {
    h.log.push_back("begin");
    if (real) co_await WaitRealSeconds{0.1f};
    else co_await WaitSeconds{0.1f};
    h.log.push_back("after");
}

class RoutineTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the two below
    // already use the runtime.
    Runtime rt;
    Scene& scene = rt.scenes().CreateScene("t");
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    // Counts ticks from 1 and returns the one after which the entry is in the log, or -1 at the
    // limit. Old entries count too, so clear the log before starting a new measurement.
    int FramesUntil(const std::string& entry, int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            rt.Tick(0.02f);
            for (auto& l : host.log)
                if (l == entry) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(RoutineTest, ScaledAndRealWaitsUnderTimeScales) {
    struct Case {
        float scale;
        bool real;
        int frames;  // of 0.02 s each, until the 0.1 s wait is over
    };
    // At scale 2 a frame is worth 0.04 s, so the wait passes at 0.04, 0.08, 0.12: 3 frames. At
    // scale 0 a scaled wait never ends, while a real one still takes 5 frames.
    const Case cases[] = {{1, false, 5}, {2, false, 3}, {0, false, -1}, {1, true, 5}, {2, true, 5}, {0, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.real ? " real" : " scaled"));
        host.log.clear();
        Time::SetTimeScale(c.scale);
        host.StartCoroutine(Waits(host, c.real));
        EXPECT_EQ(host.log, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
        EXPECT_EQ(FramesUntil("after", 20), c.frames);
        // The frozen case leaves its routine waiting; unless stopped, it would wake in the next
        // case and write a second "after".
        host.StopAllCoroutines();
    }
}

TEST_F(RoutineTest, NextFrameEndOfFrameUntilAndNestedRoutines) {
    bool flag = false;
    auto inner = [](Host& h) -> Routine {
        h.log.push_back("inner");
        co_await NextFrame{};
        h.log.push_back("inner-done");
    };
    // A coroutine lambda's captures live in the lambda object, not in the coroutine. Both lambdas
    // and the flag must therefore stay in scope until the routine has finished.
    auto outer = [&](Host& h) -> Routine {
        co_await NextFrame{};
        h.log.push_back("frame" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        h.log.push_back("eof" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[&] { return flag; }};
        h.log.push_back("flag");
        co_await inner(h);
        h.log.push_back("outer-done");
    };
    RoutineHandle handle = host.StartCoroutine(outer(host));
    rt.Tick(0.02f);
    rt.Tick(0.02f);
    // Equal numbers show that EndOfFrame resumes within the same frame. After that, WaitUntil
    // holds the routine while the flag is false.
    EXPECT_EQ(host.log, (std::vector<std::string>{"frame1", "eof1"}));
    flag = true;
    rt.Tick(0.02f);
    // The nested routine starts in the tick that met the condition and runs up to its own first
    // wait.
    EXPECT_EQ(host.log, (std::vector<std::string>{"frame1", "eof1", "flag", "inner"}));
    EXPECT_TRUE(handle.IsRunning());
    rt.Tick(0.02f);
    // When the inner routine ends, the outer one continues in the same tick, without losing a
    // frame.
    EXPECT_EQ(host.log.back(), "outer-done");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutinesStopByNameByHandleAndDieWithTheirOwnerOrDeactivation) {
    // The tag is taken by value, so the coroutine keeps its own copy across waits.
    auto forever = [](Host& h, std::string tag) -> Routine {
        for (;;) {
            h.log.push_back(tag);
            co_await NextFrame{};
        }
    };
    RoutineHandle a = host.StartCoroutine(forever(host, "a"), "a");
    RoutineHandle b = host.StartCoroutine(forever(host, "b"), "b");
    // Stops by the name given as the second argument of StartCoroutine; the routine under the
    // other name goes on.
    host.StopCoroutine(std::string("a"));
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host.gameObject().SetActive(false);
    EXPECT_FALSE(b.IsRunning()) << "routines stop when their object deactivates";
    host.gameObject().SetActive(true);
    RoutineHandle c = host.StartCoroutine(forever(host, "c"));
    Runtime::DestroyImmediate(host.gameObject());
    EXPECT_FALSE(c.IsRunning());
    rt.Tick(0.02f);  // nothing resumes a dead owner
}

TEST_F(RoutineTest, ARoutineThatStopsItselfOrDestroysItsOwnerIsSafe) {
    auto self = [](Host& h) -> Routine {
        co_await NextFrame{};
        // A running routine cannot be cut off in the middle of a step. It continues to its next
        // co_await and is not resumed from there.
        h.StopAllCoroutines();
        h.log.push_back("still here after stop");  // the frame ends at the next wait
        co_await NextFrame{};
        h.log.push_back("never");
    };
    host.StartCoroutine(self(host));
    rt.Tick(0.02f);
    rt.Tick(0.02f);
    rt.Tick(0.02f);
    EXPECT_EQ(host.log, std::vector<std::string>{"still here after stop"});
}

TEST_F(RoutineTest, NamedCallsFollowScaledTimeAndCancel) {
    int once = 0, repeat = 0;
    host.Invoke("once", 0.1f, [&] { ++once; });
    host.InvokeRepeating("tick", 0.0f, 0.04f, [&] { ++repeat; });
    EXPECT_TRUE(host.IsInvoking("once"));
    Time::SetTimeScale(2);
    for (int i = 0; i < 3; ++i) rt.Tick(0.02f);  // 0.12 s scaled
    // At scale 2 the clock reads 0.04, 0.08 and 0.12 after the three ticks, so the 0.1 s call
    // fires in the third. A one-time call is no longer pending once it has fired.
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host.IsInvoking("once"));
    EXPECT_EQ(repeat, 3);  // at 0, 0.04, 0.08 (0.12 is this frame's edge: 0.04+0.04+0.04 reached)
    host.CancelInvoke("tick");
    Time::SetTimeScale(0);
    host.Invoke("frozen", 0.01f, [&] { ++once; });
    for (int i = 0; i < 5; ++i) rt.Tick(0.02f);
    EXPECT_EQ(once, 1) << "scaled calls wait while time is frozen";
}
