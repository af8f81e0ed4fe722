#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::uitest;

namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

// A real window with the game's OpenGL ES 3.0 context (through EGL) under the virtual X server;
// skips without a display.
class UiDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("ui test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                  SDL_WINDOW_OPENGL);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << SDL_GetError();
        SDL_GL_MakeCurrent(window, context);
    }
    void TearDown() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    std::vector<Pixel> ReadBack() const {
        std::vector<Pixel> pixels(static_cast<size_t>(kWidth * kHeight));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // GL rows start at the bottom, like the UI's y.
    static Pixel At(const std::vector<Pixel>& px, int x, int y) { return px[static_cast<size_t>(y * kWidth + x)]; }

    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

}  // namespace

TEST_F(UiDisplay, DrawsAPanelWithAnImageAndChineseTextIntoTheWindow) {
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
    UiFontSettings fonts;
    fonts.glyphTexts = {"金币"};
    ui.SetFontSettings(fonts);
    ASSERT_TRUE(ui.InitGl(window, context));
    EXPECT_EQ(ui.screenSize(), glm::vec2(kWidth, kHeight));

    // The portrait reference screen at a third of its size: one screen pixel is three reference pixels.
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    Image& panel = MakeImage(canvas.transform(), "panel", {540, 960}, {900, 900});
    panel.color = Color::Rgba8(30, 60, 160);
    panel.cornerRadius = 30;
    Image& icon = MakeImage(panel.transform(), "icon", {150, 750}, {150, 150});
    icon.color = Color(1, 0, 0, 1);
    Text& label = GameObject::Create("label", &panel.transform()).AddComponent<Text>();
    RectTransform& labelRect = label.gameObject().AddComponent<RectTransform>();
    labelRect.anchorMin = labelRect.anchorMax = {0.5f, 0.3f};
    labelRect.sizeDelta = {600, 200};
    label.text = "金币";
    label.fontSize = 150;
    label.color = Color::White();

    LogCapture log;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    rt.Tick(1.0f / 60.0f);
    glFinish();
    const auto px = ReadBack();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "glyph"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "UiSystem"));

    // Background outside the panel, panel colour inside it, the red icon at its place.
    const Pixel outside = At(px, 5, 5);
    EXPECT_LT(outside.r + outside.g + outside.b, 10);
    const Pixel inside = At(px, 180, 200);
    EXPECT_NEAR(inside.b, 160, 3);
    EXPECT_NEAR(inside.r, 30, 3);
    const Pixel red = At(px, 30 + 50, 170 + 250);  // panel min (30, 170) plus the icon centre
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 20);

    // The two characters cover a 200 x 67 pixel box around (180, 260): count near-white pixels there,
    // and check both halves have some (one glyph each).
    const UiRect box = labelRect.screenRect();
    int left = 0;
    int right = 0;
    for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
        for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
            const Pixel p = At(px, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) (x < box.center().x ? left : right)++;
        }
    EXPECT_GT(left, 60);
    EXPECT_GT(right, 60);
    ui.ShutdownGl();
}

namespace {

bool IsFill(const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool IsRim(const Pixel& p) { return p.r > 120 && p.g < 60 && p.b < 60; }
bool IsGround(const Pixel& p) { return p.g > 100 && p.r < 60 && p.b < 60; }

}  // namespace

// Latin and Chinese, large and at counter size: each glyph is one quad, drawn once, and its rim
// closes round the fill at the width asked for, however far the glyph is scaled from its baked size.
TEST_F(UiDisplay, OutlinedTextIsOneQuadAGlyphWithAnEvenRimAroundTheFill) {
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
    UiFontSettings fonts;
    fonts.glyphTexts = {"+1 金币 Deep"};
    ui.SetFontSettings(fonts);
    ASSERT_TRUE(ui.InitGl(window, context));

    struct Case {
        const char* text;
        float size;     // reference pixels; the canvas shows them at a third
        float outline;  // reference pixels
    };
    for (const Case& c : {Case{"+1 Deep", 150, 12}, Case{"金币", 150, 9}, Case{"+1 金币", 54, 6}}) {
        SCOPED_TRACE(c.text);
        Canvas& canvas = MakeCanvas("Canvas", 0, false);
        Image& ground = MakeImage(canvas.transform(), "ground", {540, 960}, {1080, 1920});
        ground.color = Color(0.0f, 0.6f, 0.0f, 1.0f);
        Text& label = GameObject::Create("label", &ground.transform()).AddComponent<Text>();
        RectTransform& rect = label.gameObject().AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = {1000, 400};
        label.text = c.text;
        label.fontSize = c.size;
        label.color = Color::White();
        label.outlineColor = Color(0.8f, 0.0f, 0.0f, 1.0f);
        label.outlineWidth = c.outline;

        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        rt.Tick(1.0f / 60.0f);
        glFinish();
        const auto px = ReadBack();
        // The ground and every glyph with its rim in one draw call, as many corners as without a rim.
        EXPECT_EQ(ui.lastDrawStats().drawCalls, 1);
        const int outlinedVertices = ui.lastDrawStats().vertices;

        const float rim = c.outline / 3.0f;
        const UiRect box = rect.screenRect();
        int fill = 0;
        int rimPixels = 0;
        int bare = 0;   // fill touching the ground with no rim between
        int stray = 0;  // rim colour farther from any fill than the rim is wide
        const int reach = static_cast<int>(std::ceil(rim + 1.5f));
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
                const Pixel p = At(px, x, y);
                if (IsFill(p)) {
                    ++fill;
                    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        if (IsGround(At(px, x + dx, y + dy))) ++bare;
                }
                if (!IsRim(p)) continue;
                ++rimPixels;
                bool nearFill = false;
                for (int dy = -reach; dy <= reach && !nearFill; ++dy)
                    for (int dx = -reach; dx <= reach && !nearFill; ++dx)
                        nearFill = dx * dx + dy * dy <= reach * reach && !IsRim(At(px, x + dx, y + dy)) &&
                                   !IsGround(At(px, x + dx, y + dy));
                if (!nearFill) ++stray;
            }
        EXPECT_GT(fill, 30);
        EXPECT_GT(rimPixels, fill / 4);
        EXPECT_EQ(bare, 0);
        EXPECT_EQ(stray, 0);
        // Across the middle row, each run of rim from the ground to the fill is about as wide as asked.
        const int row = static_cast<int>(box.center().y);
        int run = 0;
        int longest = 0;
        for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
            const Pixel p = At(px, x, row);
            run = IsRim(p) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, static_cast<int>(rim) - 1);
        label.outlineWidth = 0.0f;
        rt.Tick(1.0f / 60.0f);
        EXPECT_EQ(ui.lastDrawStats().vertices, outlinedVertices);
        Runtime::DestroyImmediate(canvas.gameObject());
    }
    ui.ShutdownGl();
}

// The UI's fragment count: one window-sized panel is one fragment a pixel, a second over half of it
// adds a half; counting leaves the window's picture alone.
TEST_F(UiDisplay, TheUiPassCountsTheFragmentsItShades) {
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
    ASSERT_TRUE(ui.InitGl(window, context));
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    MakeImage(canvas.transform(), "whole", {540, 960}, {1080, 1920}).color = Color(0.2f, 0.3f, 0.4f, 1.0f);
    MakeImage(canvas.transform(), "half", {540, 480}, {1080, 960}).color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    glViewport(0, 0, kWidth, kHeight);
    rt.Tick(1.0f / 60.0f);
    const auto before = ReadBack();
    EXPECT_NEAR(ui.FragmentsPerPixel(), 1.5, 0.01);
    glFinish();
    const auto after = ReadBack();
    EXPECT_EQ(At(before, 10, 600).b, At(after, 10, 600).b);
    EXPECT_EQ(ui.lastDrawStats().drawCalls, 1);
    ui.ShutdownGl();
}
