#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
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
