#include "game/flow/GemText.h"
#include "game/flow/InventoryController.h"
#include "game/flow/MoneyText.h"
#include "game/flow/OilText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace game {
namespace {

class Counters : public ::testing::Test {
protected:
    void SetUp() override {
        InventoryController::ResetHolders();
        // The two oil tests replace this zero limit with 100 and 10 before they start a counter.
        InventoryController::MaxOilVolume(0.0);
    }
    void TearDown() override { InventoryController::ResetHolders(); }

    // Keeps the text after each Update, so entry 0 is what the first frame shows and the text set
    // by Start is not in the list.
    template <class Counter>
    static std::vector<std::string> Frames(Counter& counter, int frames, float dt) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            counter.Update(dt);
            shown.push_back(counter.Text());
        }
        return shown;
    }
};

TEST_F(Counters, MoneyAddsTimeFirstThenShowsTheTargetExactly) {
    InventoryController::Money.Value(100);
    MoneyText money;
    money.Start();
    EXPECT_EQ(money.Text(), "0");
    EXPECT_TRUE(money.IsCounting());
    EXPECT_EQ(Frames(money, 5, 0.1f), (std::vector<std::string>{"20", "40", "60", "80", "100"}));
    EXPECT_TRUE(money.IsCounting());  // the fifth step may pass the target slightly
    // The sixth update ends the count and settles on exactly 100, whatever float error the five
    // 0.1 s steps gathered.
    money.Update(0.1f);
    EXPECT_FALSE(money.IsCounting());
    EXPECT_EQ(money.LastValue(), 100.0);
}

TEST_F(Counters, GemsShowTheStartOnTheirFirstFrame) {
    // The counter shows the sum over the kinds, here 0 + 4 + 6 = 10, in steps of 2. Unlike money,
    // the first frame shows the start, so reaching 10 takes six frames.
    InventoryController::Gems.Value({0, 4, 6});
    GemText gems;
    gems.Start();
    EXPECT_EQ(Frames(gems, 6, 0.1f), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
    EXPECT_FALSE(gems.IsCounting());
    EXPECT_EQ(gems.LastValue(), 10.0);
}

TEST_F(Counters, OilCountsOnlySellableOil) {
    InventoryController::MaxOilVolume(100);
    // The holder sums to 10.5, yet the count ends on 10: the half unit of the first kind is left
    // out.
    InventoryController::Oil.Value({0.5, 10});
    OilText oil;
    oil.Start();
    Frames(oil, 6, 0.1f);
    EXPECT_EQ(oil.LastValue(), 10.0);
    EXPECT_FALSE(oil.FullPanelVisible());
}

TEST_F(Counters, SameMoneyTwiceNotifiesTwiceAndRestartsWithoutPop) {
    InventoryController::Money.Value(50);
    MoneyText money;
    money.Start();
    Frames(money, 6, 0.1f);
    money.Update(1.0f);  // let the pop settle
    ASSERT_FALSE(money.IsCounting());
    ASSERT_FALSE(money.IsPopping());

    int notifications = 0;
    InventoryController::Money.SubscripeChanges([&](const double&) { ++notifications; });
    // Cleared so that a call made by subscribing itself is not counted with the two assignments
    // below.
    notifications = 0;
    InventoryController::Money.Value(50);
    InventoryController::Money.Value(50);
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(money.IsCounting());
    EXPECT_FALSE(money.IsPopping());
    Frames(money, 6, 0.1f);
    EXPECT_EQ(money.Text(), "50");
}

TEST_F(Counters, DropCountsDownWithoutPop) {
    InventoryController::Money.Value(50);
    MoneyText money;
    money.Start();
    Frames(money, 7, 0.1f);
    InventoryController::Money.Value(30);
    EXPECT_FALSE(money.IsPopping());
    money.Update(0.1f);
    // The first fifth of the way from 50 down to 30: 50 - 20 * 0.2 = 46.
    EXPECT_EQ(money.Text(), "46");
}

TEST_F(Counters, NewValueMidCountRestartsFromTheShownNumber) {
    InventoryController::Money.Value(100);
    MoneyText money;
    money.Start();
    Frames(money, 2, 0.1f);
    ASSERT_EQ(money.Text(), "40");
    InventoryController::Money.Value(200);
    EXPECT_TRUE(money.IsPopping());
    money.Update(0.1f);
    EXPECT_EQ(money.Text(), "72");  // 40 + 160 * 0.2
}

TEST_F(Counters, PopFollowsTheCurveAndSettles) {
    MoneyText money;
    money.animationTime = 0.1f;
    money.Start(glm::vec3(2.0f));
    InventoryController::Money.Value(10);
    ASSERT_TRUE(money.IsPopping());
    money.Update(0.05f);  // default curve 4t(1-t) peaks at t = 0.5
    // The curve gives 1 here and the growth of 0.25 is added to the base scale of 2; multiplying
    // would give 2.5.
    EXPECT_NEAR(money.IconScale().x, 2.25f, 1e-5f);
    EXPECT_NEAR(money.IconScale().z, 2.25f, 1e-5f);
    money.Update(0.05f);
    EXPECT_FALSE(money.IsPopping());
    EXPECT_NEAR(money.IconScale().y, 2.0f, 1e-5f);
}

TEST_F(Counters, FallingCurveIsReadBackwards) {
    MoneyText money;
    money.animationTime = 0.1f;
    money.animationCurve = [](float t) { return 1.0f - t * t; };  // first key above last
    money.Start();
    InventoryController::Money.Value(10);
    money.Update(0.05f);
    // 1 - curve(1 - 0.5) = 0.25, not curve(0.5) = 0.75
    EXPECT_NEAR(money.IconScale().x, 1.0f + 0.25f * 0.25f, 1e-5f);
}

TEST_F(Counters, NewPopStartsFromTheRememberedScale) {
    MoneyText money;
    money.animationCurve = [](float t) { return t; };  // ends grown
    money.Start();
    InventoryController::Money.Value(10);
    money.Update(1.0f);
    ASSERT_NEAR(money.IconScale().x, 1.25f, 1e-5f);
    // A one-second frame overshoots the count to 20 (time is added before the step is shown).
    ASSERT_EQ(money.LastValue(), 20.0);
    // The new pop begins at the scale given to Start, not at the 1.25 left by the last one, so
    // repeated pops do not pile up.
    InventoryController::Money.Value(100);
    EXPECT_NEAR(money.IconScale().x, 1.0f, 1e-6f);
}

TEST_F(Counters, OilFullMarkerShowsWhenTheCountEndsAndClearsWhenRoomReturns) {
    InventoryController::MaxOilVolume(10);
    InventoryController::Oil.Value({10});
    OilText oil;
    oil.Start();
    Frames(oil, 5, 0.1f);
    EXPECT_FALSE(oil.isFullOil);  // still counting
    oil.Update(0.1f);             // the count ends here
    EXPECT_TRUE(oil.isFullOil);
    EXPECT_TRUE(oil.FullPanelVisible());
    oil.Update(0.1f);
    oil.Update(0.1f);
    EXPECT_FLOAT_EQ(oil.FullPanelScale(), 1.0f);
    EXPECT_EQ(oil.TextColor(), oil.fullColor);

    // The element is written after Edit has returned, so the holder cannot notice it; InvokeUpdate
    // passes the change on to the counter.
    InventoryController::Oil.Edit()[0] = 4;
    InventoryController::Oil.InvokeUpdate();
    oil.Update(0.25f);
    EXPECT_FALSE(oil.isFullOil);
    EXPECT_TRUE(oil.FullPanelVisible());  // shrinking over 0.5 s
    EXPECT_NEAR(oil.FullPanelScale(), 0.5f, 1e-5f);
    oil.Update(0.25f);
    EXPECT_FALSE(oil.FullPanelVisible());
    EXPECT_EQ(oil.TextColor(), glm::vec4(1.0f));
}

// The holders keep their subscribers for the whole run, so a counter destroyed before its holder
// must never be called again. Each counter is made in storage the test owns, destroyed, and the
// storage filled with a pattern: a call would write the counter's fields into it. A heap-made one
// as well, for the sanitizers to catch a write to freed memory.
TEST_F(Counters, ACounterGoneBeforeItsHolderIsNotCalled) {
    struct Case {
        const char* name;
        std::function<void(CounterText&)> start;
        std::function<void()> change;
    };
    const auto money = [](CounterText& c) { static_cast<MoneyText&>(c).Start(); };
    const auto gems = [](CounterText& c) { static_cast<GemText&>(c).Start(); };
    const auto oil = [](CounterText& c) { static_cast<OilText&>(c).Start(); };
    const auto make = [](const char* name) -> std::unique_ptr<CounterText> {
        if (std::string(name) == "money") return std::make_unique<MoneyText>();
        if (std::string(name) == "gems") return std::make_unique<GemText>();
        return std::make_unique<OilText>();
    };
    const std::vector<Case> cases = {
        {"money", money, [] { InventoryController::Money.Value(InventoryController::Money.Value() + 5); }},
        {"gems", gems,
         [] {
             InventoryController::Gems.Edit().assign(3, 7);
             InventoryController::Gems.InvokeUpdate();
         }},
        {"oil", oil,
         [] {
             InventoryController::MaxOilVolume(100.0);
             InventoryController::Oil.Edit().assign(3, 9.0);
             InventoryController::Oil.InvokeUpdate();
         }},
    };
    constexpr unsigned char kPattern = 0xA5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alignas(std::max_align_t) unsigned char storage[sizeof(OilText) + sizeof(MoneyText) + sizeof(GemText)];
        CounterText* gone = nullptr;
        if (std::string(c.name) == "money") gone = new (storage) MoneyText();
        else if (std::string(c.name) == "gems") gone = new (storage) GemText();
        else gone = new (storage) OilText();
        c.start(*gone);
        gone->~CounterText();
        std::memset(storage, kPattern, sizeof(storage));

        std::unique_ptr<CounterText> freed = make(c.name);
        c.start(*freed);
        freed.reset();

        std::unique_ptr<CounterText> live = make(c.name);
        c.start(*live);
        for (int i = 0; i < 10; ++i) live->Update(0.2f);  // the start count is over
        ASSERT_FALSE(live->IsCounting());

        c.change();
        EXPECT_TRUE(live->IsCounting()) << "the holder did notify its live counter";
        size_t touched = 0;
        for (unsigned char b : storage) touched += b != kPattern ? 1 : 0;
        EXPECT_EQ(touched, 0u) << "the destroyed counter was called";
    }
}

}  // namespace
}  // namespace game
