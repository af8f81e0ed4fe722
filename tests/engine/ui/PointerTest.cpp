#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// A 1000x500 pixel-sized canvas; positions below are screen pixels from the bottom-left.
class UiPointerTest : public ::testing::Test {
protected:
    // The screen size is set before the canvas is made, and drawing is switched off because the
    // tests look only at state and hits.
    void SetUp() override {
        ui.SetScreenSize({1000, 500});
        ui.SetDrawingEnabled(false);
        canvas = &MakeCanvas();
    }
    // Without a parent the button goes on the main canvas. The listener keeps its own copy of the
    // name, since it runs long after this call has returned.
    Button& AddButton(const std::string& name, glm::vec2 center, glm::vec2 size = {100, 100},
                      Transform* parent = nullptr) {
        Button& b = MakeButton(parent ? *parent : canvas->transform(), name, center, size);
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Frame(glm::vec2 pos, bool pressed, bool held, bool released) {
        // The tick reads the pointer state, so it has to be set first.
        ui.SetPointer({pos, pressed, held, released});
        rt.Tick(1.0f / 60.0f);
    }
    // The frame of a press counts as both pressed and held, and the frame of a release as no
    // longer held.
    void Press(glm::vec2 pos) { Frame(pos, true, true, false); }
    // Only held is set, with no press before it being required, so this also serves to move the
    // pointer to a neutral place.
    void Drag(glm::vec2 pos) { Frame(pos, false, true, false); }
    void Release(glm::vec2 pos) { Frame(pos, false, false, true); }
    void Tap(glm::vec2 pos) {
        Press(pos);
        Release(pos);
    }

    Runtime rt;
    // Taken from rt, so it must be declared after it.
    UiSystem& ui = rt.Module<UiSystem>();
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(UiPointerTest, TheTopmostGraphicTakesThePressAcrossSiblingsAndCanvasOrder) {
    AddButton("under", {500, 250});
    AddButton("over", {530, 250});  // later sibling: drawn on top
    Canvas& back = MakeCanvas("back", -5);
    AddButton("back canvas", {530, 250}, {100, 100}, &back.transform());

    // The buttons are 100 wide: "under" covers x 450 to 550, and "over" and the back canvas button
    // 480 to 580. At 520 all three overlap; at 460 only "under" is left.
    Tap({520, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"over"}));
    Tap({460, 250});  // only "under" (and nothing of the back canvas) is here
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));

    Canvas& front = MakeCanvas("front", 5);
    AddButton("front canvas", {530, 250}, {100, 100}, &front.transform());
    Tap({520, 250});
    EXPECT_EQ(clicks.back(), "front canvas");
    // The list runs from the back to the front, so sort order -5 comes first and 5 last.
    EXPECT_EQ(ui.canvasesInOrder().front(), &back);
    EXPECT_EQ(ui.canvasesInOrder().back(), &front);
}

TEST_F(UiPointerTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    AddButton("a", {200, 250});
    AddButton("b", {400, 250});

    // Neither pair clicks: the first is released on another button, the second was pressed on
    // nothing.
    Press({200, 250});
    Release({400, 250});
    Press({700, 250});  // empty screen
    Release({200, 250});
    EXPECT_TRUE(clicks.empty());

    // Sliding off and back onto the pressed button still clicks it; one release, one click.
    Press({200, 250});
    Drag({400, 250});
    Drag({210, 240});
    Release({210, 240});
    // A release with no press before it must not click again.
    Release({210, 240});
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

    // Press and release between two frames still count.
    ui.SetPointer({{200, 250}, true, true, false});
    ui.SetPointer({{200, 250}, false, false, true});
    rt.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiPointerTest, APressOnAChildGraphicGoesToTheButtonAbove) {
    Button& b = AddButton("button", {500, 250}, {200, 100});
    // The button spans x 400 to 600 and y 200 to 300. The icon's centre is 20 pixels in from its
    // lower left corner, which is (420, 220) on screen.
    Image& icon = MakeImage(b.transform(), "icon", {20, 20}, {30, 30});
    Text& label = GameObject::Create("label", &b.transform()).AddComponent<Text>();
    label.gameObject().AddComponent<RectTransform>().Stretch();
    label.text = "OK";
    // No frame has run yet, so the elements are laid out by hand before the raycast.
    ui.Layout();
    // The label covers the whole button and comes after the icon, so getting the icon here shows
    // that text does not catch rays.
    EXPECT_EQ(ui.RaycastTopmost({420, 220}), &icon);
    // The icon is hit but has no click handler, so the press has to travel up to the button.
    Tap({420, 220});
    Tap({550, 280});  // on the label, which lets the press through to the button's image
    EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));
}

TEST_F(UiPointerTest, ANonInteractableButtonSwallowsThePressAndShowsItsDisabledTint) {
    AddButton("below", {500, 250});
    Button& top = AddButton("top", {500, 250});
    top.interactable = false;
    Tap({500, 250});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(top.Click());
    ui.SetPointer({{500, 250}, false, false, false});
    EXPECT_TRUE(ui.IsPointerOverUi());

    ui.Layout();
    EXPECT_EQ(top.state(), SelectionState::Disabled);
    auto* image = top.gameObject().GetComponent<Image>();
    // A green face greys out, so an out-of-reach price never looks pressable.
    image->color = Color(0.3f, 0.72f, 0.36f, 1.0f);
    ui.Layout();
    const Color drawn = image->drawColor();
    EXPECT_NEAR(drawn.a, top.colors.disabled.a, 1e-4f);
    EXPECT_LT(std::max({drawn.r, drawn.g, drawn.b}) - std::min({drawn.r, drawn.g, drawn.b}), 0.07f) << "grey";
    EXPECT_LT(drawn.g, 0.72f * 0.78f + 1e-4f);

    top.interactable = true;
    Tap({500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"top"}));
}

TEST_F(UiPointerTest, ButtonStateFollowsHoverAndPress) {
    Button& b = AddButton("b", {500, 250});
    auto* image = b.gameObject().GetComponent<Image>();
    // Starts away from the button so that its first state is known.
    Drag({900, 400});
    EXPECT_EQ(b.state(), SelectionState::Normal);
    Frame({500, 250}, false, false, false);
    EXPECT_EQ(b.state(), SelectionState::Highlighted);
    Press({500, 250});
    EXPECT_EQ(b.state(), SelectionState::Pressed);
    // The tint is in place in the frame of the press, without a gradual change over later frames.
    EXPECT_EQ(image->drawColor(), b.colors.pressed);
    // Leaving the button with the pointer still held drops the pressed look at once.
    Drag({900, 400});
    EXPECT_EQ(b.state(), SelectionState::Normal);
}

TEST_F(UiPointerTest, CanvasGroupsGateEverythingBelowThem) {
    AddButton("below", {500, 250});
    RectTransform& panel = MakeRect(canvas->transform(), "panel", {0, 0}, {400, 400});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    // Position (200, 200) inside the panel lands on (500, 250) on screen, right over "below", so
    // the two buttons compete for each tap there.
    Button& inside = AddButton("inside", {200, 200}, {100, 100}, &panel.transform());

    // Not interactable: the button inside refuses, and still blocks the one below.
    group.interactable = false;
    Tap({500, 250});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(inside.IsInteractable());

    // Not blocking raycasts: the press falls through to the button below.
    group.interactable = true;
    group.blocksRaycasts = false;
    Tap({500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));

    // Fully transparent but still blocking: nothing is drawn, yet its graphics keep catching presses
    // (the button below gets none); a panel that fades out is deactivated when the fade ends.
    group.blocksRaycasts = true;
    group.alpha = 0.0f;
    Press({800, 450});  // off the panel
    EXPECT_FALSE(ui.IsPointerOverUi());
    Release({800, 450});
    Tap({500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "inside"}));
    // The click above was accepted although the button's image is drawn with alpha 0.
    EXPECT_EQ(inside.gameObject().GetComponent<Image>()->drawColor().a, 0.0f);

    // A nested group multiplies alpha unless it ignores its parents.
    group.alpha = 0.5f;
    CanvasGroup& inner = inside.gameObject().AddComponent<CanvasGroup>();
    // 0.5 * 0.5 = 0.25 while both groups count; once the inner one ignores its parents, only its
    // own 0.5 is left.
    inner.alpha = 0.5f;
    ui.Layout();
    EXPECT_FLOAT_EQ(inside.gameObject().GetComponent<Image>()->drawColor().a, 0.25f);
    inner.ignoreParentGroups = true;
    ui.Layout();
    EXPECT_FLOAT_EQ(inside.gameObject().GetComponent<Image>()->drawColor().a, 0.5f);
}

TEST_F(UiPointerTest, InactiveObjectsAndDisabledGraphicsAreNotHit) {
    AddButton("below", {500, 250});
    Button& top = AddButton("top", {500, 250});
    // Three separate ways to take "top" out of hit testing. Each is undone before the next is
    // tried, so each one alone has to let the tap through to "below".
    top.gameObject().SetActive(false);
    Tap({500, 250});
    top.gameObject().SetActive(true);
    top.gameObject().GetComponent<Image>()->SetEnabled(false);
    Tap({500, 250});
    top.gameObject().GetComponent<Image>()->SetEnabled(true);
    top.gameObject().GetComponent<Image>()->raycastTarget = false;
    Tap({500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "below", "below"}));
}

TEST_F(UiPointerTest, PressesOverUiAreReportedForTheJoystick) {
    AddButton("b", {500, 250});
    Press({100, 100});
    EXPECT_FALSE(ui.IsPointerOverUi());
    EXPECT_FALSE(ui.PressStartedOverUi());
    Release({100, 100});
    Press({500, 250});
    // This flag is decided when the press begins and kept for as long as it lasts, unlike
    // IsPointerOverUi, which follows the pointer.
    EXPECT_TRUE(ui.PressStartedOverUi());
    Drag({100, 100});  // dragged off: still a UI press, the joystick must not pick it up
    EXPECT_FALSE(ui.IsPointerOverUi());
    EXPECT_TRUE(ui.PressStartedOverUi());
    Release({100, 100});
    // One more frame after the release, and the flag has been cleared.
    Frame({100, 100}, false, false, false);
    EXPECT_FALSE(ui.PressStartedOverUi());
    // Asks about a given point, not the pointer, which is still at (100, 100).
    EXPECT_TRUE(ui.IsScreenPointOverUi({520, 260}));
}

TEST_F(UiPointerTest, AListenerMayDestroyItsOwnButton) {
    Button& b = AddButton("b", {500, 250});
    // Runs after the listener from AddButton has recorded the click, and destroys the button while
    // its own event is still being sent. Nothing may use the button once this listener returns.
    b.onClick.AddListener([&b] { Runtime::DestroyImmediate(b.gameObject()); });
    Tap({500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    Tap({500, 250});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiPointerTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    Image& box = MakeImage(canvas->transform(), "toggle", {500, 250}, {80, 80});
    // The toggle sits on the box's image, which is what catches the tap.
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    Image& check = MakeImage(box.transform(), "check", {40, 40}, {40, 40});
    toggle.graphic = &check;
    std::vector<bool> values;
    toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    ui.Layout();
    EXPECT_FALSE(check.enabled());

    Tap({500, 250});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    // The checkmark is now visible at the centre of the box, so this tap can land on it and must
    // still reach the toggle above.
    Tap({500, 250});
    toggle.SetIsOn(false);  // no change, no notification
    // Changes the value and the checkmark but not the list of notifications, which stays at two
    // entries.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check.enabled());
}

TEST_F(UiPointerTest, SliderFollowsThePointerClampsAndMovesItsFill) {
    // 400 pixels wide from x = 300 to 700.
    Image& track = MakeImage(canvas->transform(), "slider", {500, 250}, {400, 40});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = GameObject::Create("fill", &track.transform()).AddComponent<RectTransform>();
    fill.sizeDelta = {0, 0};
    slider.fillRect = &fill;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The value is the pointer's share of the track's width: (400 - 300) / 400 = 0.25, and at x =
    // 600 it is 0.75.
    Press({400, 250});
    EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
    Drag({600, 400});  // off the track vertically: the drag keeps going
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
    // Past the right end the value stops at 1. Notifications are sent only on a change, so the
    // four pointer positions give three of them.
    Drag({900, 250});
    Drag({950, 250});  // clamped at the end: no second notification
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    Release({950, 250});
    ASSERT_EQ(values.size(), 3u);
    // At value 1 the fill's right edge must meet the track's, 300 + 400 = 700, once layout has
    // run.
    ui.Layout();
    EXPECT_NEAR(fill.screenRect().max.x, 700, 1e-3f);

    // From here the value is on a scale of 0 to 10. Whole numbers turn 3.4 into 3, which is 0.3 of
    // the range, and -4 is held at 0.
    slider.SetRange(0, 10);
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    EXPECT_NEAR(slider.normalizedValue(), 0.3f, 1e-6f);
    slider.SetValue(-4);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);

    slider.interactable = false;
    // On an enabled slider this press would move the value well above 0.
    Press({650, 250});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(UiPointerTest, InputFieldTakesTypedTextWhileFocusedAndReportsTheEndOfTheEdit) {
    Image& box = MakeImage(canvas->transform(), "field", {500, 250}, {300, 60});
    InputField& field = box.gameObject().AddComponent<InputField>();
    Text& shown = GameObject::Create("text", &box.transform()).AddComponent<Text>();
    Text& hint = GameObject::Create("hint", &box.transform()).AddComponent<Text>();
    field.textComponent = &shown;
    field.placeholder = &hint;
    field.characterLimit = 4;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    ui.FeedText("ignored");  // nothing focused
    EXPECT_TRUE(field.text().empty());
    // Focus comes from the tap, and the hint disappears at once although the field is still empty.
    Tap({500, 250});
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(ui.WantsTextInput());
    EXPECT_FALSE(hint.enabled());
    // The line break is dropped and does not end the edit; only the Enter key below does that.
    ui.FeedText("ab\n");
    // The limit counts characters, not bytes: two letters plus two characters of three bytes each
    // make four, and the third one is cut.
    ui.FeedText("金币多");  // over the limit of four characters
    EXPECT_EQ(field.text(), "ab金币");
    // Removes a whole three-byte character, so the text stays valid UTF-8.
    ui.FeedKey(UiKey::Backspace);
    EXPECT_EQ(field.text(), "ab金");
    ui.FeedText("\xff");  // malformed input is dropped, not shown
    EXPECT_EQ(field.text(), "ab金");
    ui.FeedKey(UiKey::Enter);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab金"}));
    EXPECT_EQ(shown.text, "ab金");

    // A press elsewhere ends the edit too; Escape restores the text from before it.
    Tap({500, 250});
    // Leaves "ab" in the field. The press outside is enough to end the edit; no release is needed.
    ui.FeedKey(UiKey::Backspace);
    Press({100, 100});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.back(), "ab");
    Release({100, 100});
    Tap({500, 250});
    ui.FeedText("x");
    // Drops the "x" typed since the last focus, returning to the "ab" that the field held when the
    // edit began.
    ui.FeedKey(UiKey::Escape);
    EXPECT_EQ(field.text(), "ab");

    field.contentType = InputContentType::Alphanumeric;
    field.characterLimit = 18;
    // Text set from code is filtered as well: the dash and the question mark go, and the 18
    // characters left just fit the limit.
    field.SetText("11010519491231002X-?");
    EXPECT_EQ(field.text(), "11010519491231002X");
    field.SetText("");
    // The hint is checked after a tick, which gives the emptied field a frame to bring it back.
    rt.Tick(1.0f / 60.0f);
    EXPECT_TRUE(hint.enabled());
}
