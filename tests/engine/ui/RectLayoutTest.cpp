#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// Compares the four edges separately and carries on after a mismatch, so one run shows each edge
// that is off.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

class RectLayout : public ::testing::Test {
protected:
    void SetUp() override { ui.SetScreenSize({1000, 500}); }
    // Must stay above ui: members are initialised in declaration order, and ui is bound to a
    // module fetched from rt.
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
};

// Anchors are fractions of the parent's rect, the pivot a fraction of the rect's own size. The
// expected corners are screen pixels.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 expectMin, expectMax;
};

}  // namespace

TEST_F(RectLayout, AnchorsPivotAndSizeDeltaPlaceTheRectInsideTheCanvas) {
    const LayoutCase cases[] = {
        {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {450, 225}, {550, 275}},
        {"centre moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 50}, {460, 205}, {560, 255}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30}, {120, 80}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 440}, {990, 490}},
        {"pivot top-left on centre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {500, 200}, {600, 250}},
        {"stretch full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1000, 500}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 420}, {1000, 500}},
        {"stretch middle shrunk", {.25f, .25f}, {.75f, .75f}, {.5f, .5f}, {0, 0}, {-100, -50}, {300, 150}, {700, 350}},
        {"stretch x, pinned y with pivot", {0, .5f}, {1, .5f}, {0, 0}, {10, 0}, {-20, 40}, {10, 250}, {990, 290}},
    };
    Canvas& canvas = MakeCanvas();
    for (const auto& c : cases) {
        auto& go = GameObject::Create(c.name, &canvas.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
    }
    ui.Layout();
    for (const auto& c : cases) {
        auto* go = GameObject::Find(c.name);
        ASSERT_NE(go, nullptr);
        ExpectRect(go->GetComponent<RectTransform>()->screenRect(), c.expectMin, c.expectMax, c.name);
    }
}

TEST_F(RectLayout, StretchInsetsAndOffsetsAgree) {
    Canvas& canvas = MakeCanvas();
    auto& rt = GameObject::Create("panel", &canvas.transform()).AddComponent<RectTransform>();
    // The insets are left, bottom, right, top: 1000 - 30 = 970 and 500 - 40 = 460. offsetMax is
    // measured from the upper-right anchor, so a top inset of 40 reads back as -40.
    rt.Stretch(10, 20, 30, 40);
    ui.Layout();
    ExpectRect(rt.screenRect(), {10, 20}, {970, 460}, "insets");
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4f);
}

TEST_F(RectLayout, NestedRectsUseTheParentRectAndParentScaleAboutItsPivot) {
    Canvas& canvas = MakeCanvas();
    // A 200x100 panel pinned at the bottom-left, pivot at its own bottom-left.
    RectTransform& panel = MakeRect(canvas.transform(), "panel", {100, 50}, {200, 100}, {0, 0}, {0, 0});
    RectTransform& inner = GameObject::Create("inner", &panel.transform()).AddComponent<RectTransform>();
    inner.Stretch(10, 10, 10, 10);
    // Anchor and pivot are both (1, 1), so the dot's top-right corner sits on inner's: 290 - 20 =
    // 270 and 140 - 20 = 120.
    RectTransform& dot = MakeRect(inner.transform(), "dot", {0, 0}, {20, 20}, {1, 1}, {1, 1});
    ui.Layout();
    ExpectRect(panel.screenRect(), {100, 50}, {300, 150}, "panel");
    ExpectRect(inner.screenRect(), {110, 60}, {290, 140}, "inner");
    ExpectRect(dot.screenRect(), {270, 120}, {290, 140}, "dot in inner's top-right");

    // Doubling the panel's Transform scale doubles everything below about the panel's pivot.
    panel.transform().SetLocalScale({2, 2, 1});
    ui.Layout();
    ExpectRect(panel.screenRect(), {100, 50}, {500, 250}, "panel x2");
    ExpectRect(inner.screenRect(), {120, 70}, {480, 230}, "inner x2");
    ExpectRect(dot.screenRect(), {440, 190}, {480, 230}, "dot x2");

    // Scale 0 (an icon before it pops in) collapses onto the pivot.
    panel.transform().SetLocalScale({0, 0, 1});
    ui.Layout();
    ExpectRect(dot.screenRect(), {100, 50}, {100, 50}, "collapsed");
}

TEST_F(RectLayout, PopScaleOfAnIconKeepsItsCentre) {
    Canvas& canvas = MakeCanvas();
    RectTransform& icon = MakeRect(canvas.transform(), "icon", {0, 0}, {100, 100});
    // The pivot is the icon's centre at (500, 250). The side grows to 100 * 1.25 = 125 pixels, so
    // each edge lies 62.5 from it.
    icon.transform().SetLocalScale({1.25f, 1.25f, 1});
    ui.Layout();
    ExpectRect(icon.screenRect(), {437.5f, 187.5f}, {562.5f, 312.5f}, "popped icon");
}

TEST_F(RectLayout, CanvasScalesItsPortraitReferenceToTheScreen) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        ScreenMatchMode mode;
        float expectScale;
        glm::vec2 expectSize;
    };
    const Case cases[] = {
        {"landscape desktop, expand matches height", {1280, 720}, ScreenMatchMode::Expand, 0.375f, {3413.333f, 1920}},
        {"portrait 720p, exact aspect", {720, 1280}, ScreenMatchMode::Expand, 2.0f / 3.0f, {1080, 1920}},
        {"tall phone, expand matches width", {1080, 2400}, ScreenMatchMode::Expand, 1.0f, {1080, 2400}},
        {"landscape, half-way blend", {1280, 720}, ScreenMatchMode::MatchWidthOrHeight, 2.0f / 3.0f, {1920, 1080}},
    };
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& panel = GameObject::Create("panel", &canvas.transform()).AddComponent<RectTransform>();
    panel.sizeDelta = {1080, 1920};  // the whole reference screen, centred
    for (const auto& c : cases) {
        canvas.screenMatchMode = c.mode;
        ui.SetScreenSize(c.screen);
        ui.Layout();
        EXPECT_NEAR(canvas.scaleFactor(), c.expectScale, 1e-4f) << c.name;
        EXPECT_NEAR(canvas.size().x, c.expectSize.x, 1e-2f) << c.name;
        EXPECT_NEAR(canvas.size().y, c.expectSize.y, 1e-2f) << c.name;
        const UiRect r = panel.screenRect();
        EXPECT_NEAR(r.center().x, c.screen.x / 2, 1e-2f) << c.name;
        EXPECT_NEAR(r.width(), 1080 * c.expectScale, 1e-2f) << c.name;
        if (c.mode == ScreenMatchMode::Expand) {
            // The reference rectangle always fits on screen.
            EXPECT_LE(r.width(), c.screen.x + 1e-2f) << c.name;
            EXPECT_LE(r.height(), c.screen.y + 1e-2f) << c.name;
        }
    }
}

TEST_F(RectLayout, PlaceAtScreenPointPutsThePivotThereUnderAScaledCanvas) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    ui.SetScreenSize({720, 1280});
    RectTransform& parent = MakeRect(canvas.transform(), "parent", {100, 200}, {300, 300}, {0, 0}, {0, 0});
    RectTransform& label = MakeRect(parent.transform(), "label", {0, 0}, {120, 60}, {0.5f, 0.5f}, {0.5f, 0.0f});
    ui.Layout();
    label.PlaceAtScreenPoint({400, 900});
    ui.Layout();
    EXPECT_NEAR(label.screenRect().center().x, 400, 1e-3f);
    EXPECT_NEAR(label.screenRect().min.y, 900, 1e-3f);
    const glm::vec2 local = label.ScreenToLocalPoint({400 + 20, 900});
    EXPECT_NEAR(local.x, 30, 1e-3f);  // 20 screen pixels at 2/3 pixel per reference pixel
}

TEST_F(RectLayout, InactiveObjectsAndDisabledCanvasesAreNotLaidOut) {
    Canvas& canvas = MakeCanvas();
    RectTransform& a = MakeRect(canvas.transform(), "a", {0, 0}, {10, 10});
    a.gameObject().SetActive(false);
    ui.Layout();
    EXPECT_FALSE(a.laidOut());
    // An inactive child does not take its canvas off the list; disabling the canvas itself does.
    EXPECT_EQ(ui.canvasesInOrder().size(), 1u);
    canvas.SetEnabled(false);
    ui.Layout();
    EXPECT_TRUE(ui.canvasesInOrder().empty());
}
