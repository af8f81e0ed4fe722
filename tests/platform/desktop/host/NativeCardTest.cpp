// Where the window build's native card goes: in the frame the game asked for (pixels from the top
// left, as the phone's SDK takes it), no larger than leaves the game room, and never under one of
// the game screen's buttons.
#include <gtest/gtest.h>

#include "platform/desktop/host/DesktopAdView.h"

using engine::UiRect;
using platform::DesktopAdView;

namespace {

// A frame asked for at (x, y) from the top left, w by h.
UiRect Asked(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.01f && inner.min.y >= outer.min.y - 0.01f &&
           inner.max.x <= outer.max.x + 0.01f && inner.max.y <= outer.max.y + 0.01f;
}

}  // namespace

TEST(NativeCardTest, TheCardTakesTheAskedFrameShrunkToTheScreenAndClearOfEveryButton) {
    const glm::vec2 phone{720, 1280}, wide{1280, 720};
    // The teleport stone's round button at the right edge, half-way up; the boosters' at the left.
    const UiRect teleport{{570, 560}, {700, 720}};
    const UiRect booster{{20, 560}, {150, 720}};
    struct Case {
        const char* name;
        glm::vec2 screen;
        UiRect asked;
        std::vector<UiRect> buttons;
        UiRect expected;  // y up; empty: only checked for its rules
    } cases[] = {
        {"the frame as asked, turned to y up", phone, Asked(72, 400, 576, 500), {}, {{72, 380}, {648, 880}}},
        {"a frame that fits nowhere shrinks into its part nearest the screen's middle",
         wide,
         Asked(128, -731, 1024, 1238),
         {},
         {}},
        {"the teleport button cuts the card's right side", phone, Asked(72, 400, 576, 500), {teleport}, {}},
        {"both side buttons cut their sides", phone, Asked(72, 400, 576, 500), {teleport, booster}, {}},
        {"a button far away changes nothing",
         phone,
         Asked(72, 400, 576, 500),
         {{{0, 0}, {40, 40}}},
         {{72, 380}, {648, 880}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UiRect card = DesktopAdView::NativeCardRect(c.screen, c.asked, c.buttons);
        ASSERT_GT(card.width(), 0.0f);
        EXPECT_TRUE(Inside(card, {{0, 0}, c.screen})) << "inside the screen";
        const UiRect askedUp{{c.asked.min.x, c.screen.y - c.asked.max.y}, {c.asked.max.x, c.screen.y - c.asked.min.y}};
        EXPECT_TRUE(Inside(card, askedUp)) << "inside the frame the game asked for";
        EXPECT_LE(card.width(), 0.8f * c.screen.x + 0.01f);
        EXPECT_LE(card.height(), 0.45f * c.screen.y + 0.01f) << "the game keeps most of the screen";
        for (const UiRect& button : c.buttons) EXPECT_FALSE(card.Overlaps(button)) << "no button on the card";
        if (c.expected.width() > 0.0f) {
            EXPECT_EQ(card.min, c.expected.min);
            EXPECT_EQ(card.max, c.expected.max);
        }
        if (c.screen == wide) {
            EXPECT_NEAR(card.center().x, 640.0f, 0.5f) << "centred as the frame is";
        }
    }
    // A button over the whole frame leaves nothing to show.
    EXPECT_EQ(DesktopAdView::NativeCardRect(phone, Asked(72, 400, 576, 500), {{{0, 0}, {720, 1280}}}).width(), 0.0f);
}
