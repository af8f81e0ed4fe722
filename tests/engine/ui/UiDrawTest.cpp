#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/JoystickView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::uitest;

namespace {

UiFontSettings TestFonts() {
    UiFontSettings s;
    // The macro has to be a string literal, because it is joined to the path at compile time.
    s.glyphSources = {DEEPISLE_CONTENT_DIR "/locale"};
    s.glyphTexts = {"金币"};
    return s;
}

// A debug overlay as game code writes one: immediate-mode calls inside OnGUI.
struct Overlay : Behaviour {
    int frames = 0;
    bool sawFrame = false;
    bool cheat = false;
    void OnGUI() override {
        ++frames;
        sawFrame = DebugGui::Available();
        if (DebugGui::BeginWindow("debug")) {
            DebugGui::Label("frame " + std::to_string(frames));
            DebugGui::Checkbox("cheat", cheat);
            if (DebugGui::Button("reset")) frames = 0;
        }
        // Called whatever BeginWindow returned, so it stays outside the if.
        DebugGui::EndWindow();
    }
};

// A debug window at a fixed place (top-left corner and size in ImGui's pixels, from the top).
struct PlacedOverlay : Behaviour {
    bool open = true;
    void OnGUI() override {
        if (!open) return;
        DebugGui::SetNextWindowPosition({20.0f, 200.0f});
        DebugGui::SetNextWindowSize({300.0f, 200.0f});
        if (DebugGui::BeginWindow("placed")) DebugGui::Label("over the game");
        DebugGui::EndWindow();
    }
};

class UiDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ui.SetScreenSize({720, 1280});
        ui.SetFontSettings(TestFonts());
    }
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
};

}  // namespace

TEST_F(UiDraw, HeadlessFramesDrawEveryVisibleGraphicAndRunTheGuiPass) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    Image& panel = MakeImage(canvas.transform(), "panel", {540, 960}, {800, 600});
    panel.color = Color::Rgba8(20, 40, 90);
    panel.cornerRadius = 24;
    Text& label = GameObject::Create("label", &panel.transform()).AddComponent<Text>();
    label.gameObject().AddComponent<RectTransform>().Stretch(20, 20, 20, 20);
    label.text = "<color=#FFD700>金币</color> 123.5k <sprite index=0>";
    // Gives index=0 in the sprite tag an entry to refer to.
    label.sprites.push_back({});
    Image& bar = MakeImage(panel.transform(), "bar", {400, 100}, {600, 40});
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.5f;
    Image& hidden = MakeImage(canvas.transform(), "hidden", {100, 100}, {50, 50});
    hidden.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    Overlay& overlay = GameObject::Create("overlay").AddComponent<Overlay>();

    LogCapture log;
    rt.Tick(1.0f / 60.0f);
    rt.Tick(1.0f / 60.0f);
    const UiDrawStats& stats = ui.lastDrawStats();
    EXPECT_EQ(stats.canvases, 1);
    EXPECT_EQ(stats.graphicsDrawn, 3);  // panel, label, bar; the transparent image adds nothing
    EXPECT_GT(stats.vertices, 100);
    EXPECT_EQ(overlay.frames, 2);
    EXPECT_TRUE(overlay.sawFrame);
    EXPECT_FALSE(DebugGui::Available());  // outside the pass every call is a no-op
    EXPECT_FALSE(DebugGui::Button("x"));
    EXPECT_EQ(label.drawnLineCount(), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "glyph"));

    // Without drawing the render phase only lays out: no frame, no GUI pass.
    ui.SetDrawingEnabled(false);
    rt.Tick(1.0f / 60.0f);
    EXPECT_EQ(overlay.frames, 2);
}

// What lies wholly under a plain opaque image drawn later is left out; anything the cover does not
// surely hide (a see-through or textured cover, a rounded corner, an edge poking out, a text) stays.
TEST_F(UiDraw, GraphicsWhollyUnderAnOpaqueImageDrawnLaterAreLeftOut) {
    struct Case {
        const char* name;
        glm::vec2 under;  // centre of a 100 x 100 image under the cover
        float coverAlpha;
        float coverRadius;
        uint32_t coverTexture;
        bool text;  // a text in place of the image
        int covered;
    };
    const Case cases[] = {
        {"inside an opaque cover", {540, 960}, 1.0f, 0.0f, 0, false, 1},
        {"inside a rounded cover", {540, 960}, 1.0f, 40.0f, 0, false, 1},
        {"in a rounded corner", {295, 715}, 1.0f, 80.0f, 0, false, 0},
        {"an edge poking out", {220, 960}, 1.0f, 0.0f, 0, false, 0},
        {"under a see-through cover", {540, 960}, 0.9f, 0.0f, 0, false, 0},
        {"under a textured cover", {540, 960}, 1.0f, 0.0f, 7, false, 0},
        {"a text", {540, 960}, 1.0f, 0.0f, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas("Canvas", 0, false);
        if (c.text) {
            Text& text =
                MakeRect(canvas.transform(), "under", c.under, {100, 100}, {0, 0}).gameObject().AddComponent<Text>();
            text.text = "123";
        } else {
            MakeImage(canvas.transform(), "under", c.under, {100, 100}).color = Color(1, 0, 0, 1);
        }
        // The cover spans x 240..840 and y 660..1260 in reference pixels.
        Image& cover = MakeImage(canvas.transform(), "cover", {540, 960}, {600, 600});
        cover.color = Color(0.1f, 0.2f, 0.3f, c.coverAlpha);
        cover.cornerRadius = c.coverRadius;
        cover.textureId = c.coverTexture;
        rt.Tick(1.0f / 60.0f);
        EXPECT_EQ(ui.lastDrawStats().graphicsCovered, c.covered);
        EXPECT_EQ(ui.lastDrawStats().graphicsDrawn, 2 - c.covered);
        Runtime::DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(UiDraw, TextWrapsAndAutoSizesInsideItsRect) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& box = MakeRect(canvas.transform(), "box", {0, 0}, {300, 200});
    Text& text = box.gameObject().AddComponent<Text>();
    text.fontSize = 60;
    // Sixteen full-width characters at size 60 need roughly 960 units, over three times the box
    // width, so they wrap. Some five per line makes four lines, about 240 high in a box of 200,
    // which is why auto-sizing has to shrink them.
    text.text = "所有楼层均已解锁 所有楼层均已解锁";
    ui.BuildFrame();
    EXPECT_GT(text.drawnLineCount(), 1);
    EXPECT_FLOAT_EQ(text.drawnFontSize(), 60.0f);
    text.autoSize = true;
    text.minFontSize = 10;
    ui.BuildFrame();
    EXPECT_LT(text.drawnFontSize(), 60.0f);
    EXPECT_GE(text.drawnFontSize(), 10.0f);
}

TEST_F(UiDraw, MissingGlyphsAndAMissingFontFileWarnOnceAndStillDraw) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    Text& text = MakeRect(canvas.transform(), "t", {0, 0}, {600, 100}).gameObject().AddComponent<Text>();
    text.text = "鑫鑫";  // not in any glyph source
    {
        LogCapture log;
        ui.BuildFrame();
        ui.BuildFrame();
        EXPECT_EQ(log.Count("U+946B"), 1u);
    }
    UiFontSettings broken = TestFonts();
    broken.fontPath = "/nonexistent/font.ttc";
    LogCapture log;
    ui.SetFontSettings(broken);
    text.text = "Gold 100";
    ui.BuildFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttc"));
    EXPECT_GT(ui.lastDrawStats().vertices, 0);
}

// The view is stretched over the whole canvas, so (200, 300) lies inside its rect, yet the hit
// test must report no UI there. The same scene draws 0 graphics before SetState and 1 after.
TEST_F(UiDraw, JoystickViewDrawsOnlyWhilePressedAndNeverBlocksThePointer) {
    Canvas& canvas = MakeCanvas("Canvas", 10, false);
    auto& go = GameObject::Create("joystick", &canvas.transform());
    go.AddComponent<RectTransform>().Stretch();
    JoystickView& view = go.AddComponent<JoystickView>();
    ui.BuildFrame();
    EXPECT_EQ(ui.lastDrawStats().graphicsDrawn, 0);
    view.SetState(true, {200, 300}, {240, 320}, 90);
    ui.BuildFrame();
    EXPECT_EQ(ui.lastDrawStats().graphicsDrawn, 1);
    EXPECT_FALSE(ui.IsScreenPointOverUi({200, 300}));
}

TEST_F(UiDraw, APressOnAnOpenDebugWindowBelongsToTheUiAndOneBesideItDoesNot) {
    PlacedOverlay& overlay = GameObject::Create("overlay").AddComponent<PlacedOverlay>();
    // In the UI's pixels from the bottom: the window spans x 20..320 and y 880..1080.
    const glm::vec2 on{100, 1000}, beside{500, 1000}, below{100, 850};
    rt.Tick(1.0f / 60.0f);
    rt.Tick(1.0f / 60.0f);
    EXPECT_TRUE(ui.IsScreenPointOverUi(on));
    EXPECT_TRUE(ui.IsScreenPointOverUi({320, 880})) << "its corner";
    EXPECT_FALSE(ui.IsScreenPointOverUi(beside));
    EXPECT_FALSE(ui.IsScreenPointOverUi(below));

    UiPointer press;
    press.position = on;
    press.held = press.pressed = true;
    ui.SetPointer(press);
    rt.Tick(1.0f / 60.0f);
    EXPECT_TRUE(ui.IsPointerOverUi());
    EXPECT_TRUE(ui.PressStartedOverUi());

    // Closed, or no frame drawn at all: nothing of the window is left in the way.
    overlay.open = false;
    rt.Tick(1.0f / 60.0f);
    EXPECT_FALSE(ui.IsScreenPointOverUi(on));
    overlay.open = true;
    rt.Tick(1.0f / 60.0f);
    ASSERT_TRUE(ui.IsScreenPointOverUi(on));
    ui.SetDrawingEnabled(false);
    rt.Tick(1.0f / 60.0f);
    EXPECT_FALSE(ui.IsScreenPointOverUi(on));
}
