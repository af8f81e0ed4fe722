// Laid out on demand (headless), the UI runs no layout pass: a rectangle places itself when read,
// exactly where the pass would put it, and selectables answer their canvas groups without one.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class OnDemandLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ui.SetScreenSize({1000, 500});
        ui.SetDrawingEnabled(false);
        ui.SetLayoutOnDemand(true);
    }
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
};

void ExpectSame(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-4f) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-4f) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-4f) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-4f) << what;
}

}  // namespace

TEST_F(OnDemandLayout, ARectangleReadPlacesItselfWhereTheLayoutPassWould) {
    // A scaled canvas; a stretched, popped-down panel; a nested canvas; a button in a plain object.
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    canvas.referenceResolution = {500, 500};
    RectTransform& panel = MakeRect(canvas.transform(), "panel", {30, -20}, {-100, -60});
    panel.SetAnchors({0.1f, 0.2f}, {0.9f, 1.0f});
    panel.pivot = {0.25f, 0.75f};
    panel.transform().SetLocalScale({0.5f, 0.8f, 1.0f});
    RectTransform& inner = MakeRect(panel.transform(), "inner", {0, 0}, {0, 0});
    inner.SetAnchors({0, 0}, {1, 1});
    inner.gameObject().AddComponent<Canvas>();
    GameObject& plain = GameObject::Create("plain", &inner.transform());
    Button& button = MakeButton(plain.transform(), "button", {80, 40}, {120, 60});
    auto& rect = *button.gameObject().GetComponent<RectTransform>();

    for (float scale : {0.5f, 0.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        panel.transform().SetLocalScale({scale, 0.8f, 1.0f});
        const uint64_t passes = ui.LayoutPassCount();
        rt.Tick(1.0f / 60.0f);
        EXPECT_EQ(ui.LayoutPassCount(), passes);
        // Read first, in this frame, before any pass: then what the pass makes of the same scene.
        const UiRect read = rect.screenRect();
        const UiRect readPanel = panel.screenRect();
        const float readScale = canvas.scaleFactor();
        ASSERT_TRUE(rect.laidOut());
        ui.Layout();
        ExpectSame(read, rect.screenRect(), "button");
        ExpectSame(readPanel, panel.screenRect(), "panel");
        EXPECT_FLOAT_EQ(readScale, canvas.scaleFactor());
    }
    EXPECT_EQ(ui.LayoutPassCount(), 3u);  // only the ones asked for above
}

// Hands the UI its pointer at the start of each frame, as the app's input does (asking, as a new
// touch begins, whether it landed on the UI).
struct Finger : RuntimeModule {
    UiPointer next;
    bool overUi = false;
    int Order() const override { return -1000; }
    void BeginFrame() override {
        UiSystem& ui = Runtime::Current().Module<UiSystem>();
        if (next.pressed) overUi = ui.IsScreenPointOverUi(next.position);
        ui.SetPointer(next);
    }
};

TEST_F(OnDemandLayout, APressLaysOutOnceAFrameForItsHitTestsAndARestingPointerNever) {
    Finger& finger = rt.Module<Finger>();
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas.transform(), "button", {500, 250}, {100, 100});
    button.onClick.AddListener([&] { ++clicks; });
    const auto frame = [&](bool pressed, bool held, bool released) {
        finger.next = {{500, 250}, pressed, held, released};
        const uint64_t passes = ui.LayoutPassCount();
        rt.Tick(1.0f / 60.0f);
        return ui.LayoutPassCount() - passes;
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(false, false, false), 0u);
    EXPECT_EQ(frame(true, true, false), 1u);
    EXPECT_TRUE(finger.overUi);
    EXPECT_EQ(frame(false, true, false), 1u);
    EXPECT_EQ(frame(false, false, true), 1u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frame(false, false, false), 0u);
}

TEST_F(OnDemandLayout, SelectablesAnswerTheirCanvasGroupsWithoutALayout) {
    // above > canvas > outer > inner > button, a group where each case puts one.
    struct Case {
        const char* name;
        bool aboveRefuses, outerRefuses, innerRefuses, innerIgnoresParents, innerDisabled, buttonRefuses;
        bool expect;
    };
    const Case cases[] = {
        {"no groups", false, false, false, false, false, false, true},
        {"a group above the canvas takes no part", true, false, false, false, false, false, true},
        {"the outer group refuses", false, true, false, false, false, false, false},
        {"the inner group refuses", false, false, true, false, false, false, false},
        {"the inner group ignores the refusing outer one", false, true, false, true, false, false, true},
        {"ignoring its parents, the inner group still counts itself", false, true, true, true, false, false, false},
        {"a disabled inner group counts for nothing", false, false, true, false, true, false, true},
        {"a group on the button itself", false, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& above = GameObject::Create("above");
        auto& aboveGroup = above.AddComponent<CanvasGroup>();
        aboveGroup.interactable = !c.aboveRefuses;
        Canvas& canvas = MakeCanvas();
        canvas.transform().SetParent(&above.transform());
        RectTransform& outer = MakeRect(canvas.transform(), "outer", {0, 0}, {400, 400});
        outer.gameObject().AddComponent<CanvasGroup>().interactable = !c.outerRefuses;
        RectTransform& inner = MakeRect(outer.transform(), "inner", {0, 0}, {200, 200});
        auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
        innerGroup.interactable = !c.innerRefuses;
        innerGroup.ignoreParentGroups = c.innerIgnoresParents;
        innerGroup.SetEnabled(!c.innerDisabled);
        Button& button = MakeButton(inner.transform(), "button", {0, 0}, {50, 50});
        if (c.buttonRefuses) button.gameObject().AddComponent<CanvasGroup>().interactable = false;
        rt.Tick(1.0f / 60.0f);
        EXPECT_EQ(button.IsInteractable(), c.expect);
        EXPECT_EQ(button.Click(), c.expect);
        // What the layout pass shows agrees: a refused button is drawn disabled.
        ui.Layout();
        EXPECT_EQ(button.state() == SelectionState::Disabled, !c.expect);
        Runtime::DestroyImmediate(above);
    }
    EXPECT_EQ(ui.LayoutPassCount(), 8u);  // the test's own passes only
}
