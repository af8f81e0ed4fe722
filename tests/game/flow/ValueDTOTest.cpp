/*
 * Pins down the observable value holder: a subscriber is called at once with the current value and
 * again on each set, while in-place edits stay silent until InvokeUpdate. It also covers callbacks
 * that change the holder during a notification, and what assignment does to the subscriber list.
 */
#include "game/flow/ValueDTO.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

TEST(ValueDTO, SubscribeDeliversCurrentValueAtOnce) {
    ValueDTO<int> holder(7);
    std::vector<int> seen;
    holder.SubscripeChanges([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{7});
}

TEST(ValueDTO, EverySetNotifiesEverySubscriberEvenWhenUnchanged) {
    ValueDTO<double> holder;
    int first = 0;
    int second = 0;
    holder.SubscripeChanges([&](const double&) { ++first; });
    holder.SubscripeChanges([&](const double&) { ++second; });
    holder.Value(5.0);
    holder.Value(5.0);
    // One call on subscribing plus two sets makes three; the second set of 5.0 counts although
    // nothing changed.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(holder.Value(), 5.0);
}

TEST(ValueDTO, InvokeUpdateReportsAnInPlaceArrayChange) {
    ValueDTO<std::vector<int>> holder(std::vector<int>{0, 2});
    std::vector<int> last;
    holder.SubscripeChanges([&](const std::vector<int>& v) { last = v; });
    holder.Edit()[1] -= 1;
    EXPECT_EQ(last, (std::vector<int>{0, 2}));  // nothing is told until asked
    holder.InvokeUpdate();
    EXPECT_EQ(last, (std::vector<int>{0, 1}));
}

TEST(ValueDTO, SubscriberMaySubscribeAndSetDuringNotification) {
    ValueDTO<int> holder;
    std::vector<int> late;
    bool added = false;
    holder.SubscripeChanges([&](const int& v) {
        if (v == 1 && !added) {
            added = true;
            holder.SubscripeChanges([&](const int& w) { late.push_back(w); });
            holder.Value(2);
        }
    });
    // The outer notification of 1 must not reach the subscriber added while it runs, or late would
    // hold a third entry.
    holder.Value(1);
    EXPECT_EQ(holder.Value(), 2);
    // The late subscriber got the current value on subscribing (1), then the nested set (2).
    EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(ValueDTO, ReplacingTheHolderDropsItsSubscribers) {
    ValueDTO<int> holder;
    int calls = 0;
    holder.SubscripeChanges([&](const int&) { ++calls; });
    // Assignment takes over the new holder's empty subscriber list, so calls stays at the one made
    // on subscribing.
    holder = ValueDTO<int>();
    holder.Value(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(holder.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace game
