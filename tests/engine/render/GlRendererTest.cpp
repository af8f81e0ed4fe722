#include "engine/render/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <glm/ext/matrix_transform.hpp>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "platform/desktop/SdlWindow.h"

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr glm::vec4 kSky{0.1f, 0.3f, 0.9f, 1.0f};

bool Reddish(glm::u8vec4 p) { return p.r > 90 && p.r > p.g + 60 && p.r > p.b + 60; }
bool Near(glm::u8vec4 p, glm::vec4 c, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - int(std::lround(c[i] * 255.0f))) > tolerance) return false;
    return true;
}

// A real window and GL renderer under the virtual X server; every test skips without a display.
class RenderGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
        WindowOptions options;
        options.title = "render test";
        options.width = 320;
        options.height = 240;
        ASSERT_TRUE(window.Open(options));
        ASSERT_TRUE(renderer.Init());
    }
    void TearDown() override { renderer.Shutdown(); }

    // A camera 3 units in front of the origin, looking at it along +z.
    RenderFrame Frame() const {
        RenderFrame frame;
        // The drawable size is in pixels and may differ from the requested window size, so the
        // tests take their positions from the image rather than from 320 by 240.
        frame.viewportSize = window.DrawableSize();
        frame.camera.position = {0, 0, -3};
        frame.skyColour = kSky;
        frame.lightDirection = {0.2f, -0.3f, 1.0f};
        return frame;
    }
    static InstanceBatch Cube(glm::vec4 colour, glm::vec3 at = {0, 0, 0}) {
        InstanceBatch batch;
        batch.mesh = Meshes::Cube;
        batch.material.colour = colour;
        batch.transforms.push_back(glm::translate(glm::mat4(1.0f), at));
        return batch;
    }
    PixelImage Draw(const RenderFrame& frame) {
        renderer.Render(frame);
        PixelImage image;
        // Reading has to come before the swap, since the back buffer's contents are undefined
        // afterwards. EXPECT is used because ASSERT cannot appear in a function that returns a
        // value.
        EXPECT_TRUE(renderer.ReadPixels(image));
        window.Swap();
        return image;
    }

    platform::SdlWindow window;
    GlRenderer renderer;
};

}  // namespace

TEST_F(RenderGl, RedCubeOnBlueSkySavesAPng) {
    RenderFrame frame = Frame();
    frame.batches.push_back(Cube({1, 0, 0, 1}));
    renderer.Render(frame);
    std::string dir = (fs::temp_directory_path() / "deepisle-render-XXXXXX").string();
    // mkdtemp overwrites the trailing X characters in place, so dir holds the real, unique
    // directory name from here on.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/shot.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    window.Swap();

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels forces RGBA output whatever the file stores, which is why the copy
    // below takes w * h * 4 bytes.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    PixelImage png;
    png.width = w;
    png.height = h;
    png.rgba.assign(data, data + w * h * 4);
    stbi_image_free(data);
    fs::remove_all(dir);

    EXPECT_EQ(glm::ivec2(w, h), window.DrawableSize());
    EXPECT_TRUE(Reddish(png.Pixel(w / 2, h / 2))) << glm::ivec4(png.Pixel(w / 2, h / 2)).r;
    for (const glm::ivec2 corner :
         {glm::ivec2(0, 0), glm::ivec2(w - 1, 0), glm::ivec2(0, h - 1), glm::ivec2(w - 1, h - 1)})
        EXPECT_TRUE(Near(png.Pixel(corner.x, corner.y), kSky)) << corner.x << "," << corner.y;
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one integer and drops alpha, so the set counts distinct
    // visible colours; a uniformly filled image would give 1.
    for (std::size_t i = 0; i < png.rgba.size(); i += 4)
        colours.insert(png.rgba[i] | png.rgba[i + 1] << 8 | png.rgba[i + 2] << 16);
    EXPECT_GE(colours.size(), 2u);
}

TEST_F(RenderGl, ScreenshotRowsAreTopFirst) {
    // A cube high in the view must land in the top rows of the image (GL reads bottom-up).
    RenderFrame frame = Frame();
    frame.batches.push_back(Cube({1, 0, 0, 1}, {0, 0.8f, 0}));
    const PixelImage image = Draw(frame);
    // Row height / 4 lies halfway between the centre and the top edge. In a flipped image this
    // spot would show sky.
    EXPECT_TRUE(Reddish(image.Pixel(image.width / 2, image.height / 4)));
    EXPECT_TRUE(Near(image.Pixel(image.width / 2, image.height * 9 / 10), kSky));
}

TEST_F(RenderGl, FrontFacesFaceTheCameraAndTakeTheLight) {
    // Wrong winding culls the near face and shows the far one, which then faces away from the light.
    struct Case {
        glm::vec3 light;
        bool bright;
    };
    for (const Case c : {Case{{0, 0, 1}, true}, Case{{0, 0, -1}, false}}) {
        RenderFrame frame = Frame();
        frame.lightDirection = c.light;
        frame.ambientColour = glm::vec3(0.2f);
        frame.batches.push_back(Cube({1, 1, 1, 1}));
        const PixelImage image = Draw(frame);
        const int value = image.Pixel(image.width / 2, image.height / 2).r;
        if (c.bright) {
            EXPECT_GT(value, 240);
        } else {
            // Light from behind adds nothing to the near face, leaving the ambient term alone: 0.2
            // * 255 = 51.
            EXPECT_NEAR(value, 51, 3);
        }
    }
}

TEST_F(RenderGl, FiveThousandCubesTakeOneDrawCall) {
    RenderFrame frame = Frame();
    frame.camera.position = {0, 0, -30};
    InstanceBatch greens;
    greens.mesh = Meshes::Cube;
    greens.material.colour = {0, 1, 0, 1};
    for (int i = 0; i < 5000; ++i) {
        const glm::vec3 at{(i % 100) * 0.5f - 25.0f, (i / 100) * 0.5f - 12.5f, 0};
        greens.transforms.push_back(glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(0.4f)));
    }
    // The same cubes split into many batches of one material still merge into one draw.
    RenderFrame split = frame;
    for (int part = 0; part < 50; ++part) {
        InstanceBatch piece = greens;
        piece.transforms.assign(greens.transforms.begin() + part * 100, greens.transforms.begin() + part * 100 + 100);
        split.batches.push_back(piece);
    }
    frame.batches.push_back(greens);
    for (const RenderFrame* f : {&frame, &split}) {
        const PixelImage image = Draw(*f);
        EXPECT_EQ(renderer.Stats().instances, 5000);
        EXPECT_EQ(renderer.Stats().drawCalls, 1);
        const Viewport viewport(static_cast<float>(image.width), static_cast<float>(image.height));
        for (const glm::vec3 cube : {glm::vec3(0, 0, 0), glm::vec3(-20, -10, 0), glm::vec3(12, 10, 0)}) {
            const glm::vec2 p = f->camera.WorldToScreen(cube, viewport).pixel;
            const glm::u8vec4 seen = image.Pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
            EXPECT_GT(seen.g, 150) << cube.x << "," << cube.y;
            EXPECT_LT(seen.r, 30) << cube.x << "," << cube.y;
        }
    }
}

TEST_F(RenderGl, LinesParticlesAndUserMeshesShowUp) {
    RenderFrame frame = Frame();
    frame.lines.push_back({{-5, 0.5f, 0}, {5, 0.5f, 0}, {1, 1, 0, 1}, 0.2f});
    frame.particles.push_back({{0, -0.5f, 0}, 0.4f, {1, 0, 1, 1}});
    // The corners run clockwise as seen from the camera, which makes this the front side; the
    // opposite order would be culled.
    const std::vector<glm::vec3> tri{{-1.5f, -1.2f, 0}, {-1.5f, -0.2f, 0}, {-0.5f, -1.2f, 0}};
    const MeshId mesh = renderer.UploadMesh(tri, {}, {});
    ASSERT_NE(mesh, Meshes::None);
    InstanceBatch batch;
    batch.mesh = mesh;
    batch.material = {{0, 1, 1, 1}, 0, {0, 0}, {1, 1}, true, false};
    batch.transforms.push_back(glm::mat4(1.0f));
    frame.batches.push_back(batch);

    const PixelImage image = Draw(frame);
    // One call each for the line, the particle and the uploaded triangle.
    EXPECT_EQ(renderer.Stats().drawCalls, 3);
    const Camera& cam = frame.camera;
    const Viewport viewport(static_cast<float>(image.width), static_cast<float>(image.height));
    auto at = [&](glm::vec3 world) {
        const glm::vec2 p = cam.WorldToScreen(world, viewport).pixel;
        return image.Pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    };
    EXPECT_TRUE(Near(at({0, 0.5f, 0}), {1, 1, 0, 1})) << "line";
    EXPECT_TRUE(Near(at({0, -0.5f, 0}), {1, 0, 1, 1})) << "particle";
    EXPECT_TRUE(Near(at({-1.2f, -0.9f, 0}), {0, 1, 1, 1})) << "user mesh";
    // The particle is round: its bounding square's corner is sky.
    EXPECT_TRUE(Near(at({0.19f, -0.31f, 0}), kSky)) << "particle corner";
}

TEST_F(RenderGl, TextureScrollAndFog) {
    // Left half red, right half blue; scrolling by half a repeat swaps them.
    const std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 0, 255, 255};
    const TextureId texture = renderer.CreateTexture(2, 1, pixels);
    ASSERT_NE(texture, 0u);
    glm::u8vec4 seen[2];
    for (int scroll = 0; scroll < 2; ++scroll) {
        RenderFrame frame = Frame();
        InstanceBatch cube = Cube({1, 1, 1, 1});
        cube.material.texture = texture;
        cube.material.unlit = true;
        cube.material.uvOffset = {scroll * 0.5f, 0};
        frame.batches.push_back(cube);
        const PixelImage image = Draw(frame);
        // Sampling 20 pixels left of centre keeps clear of the seam between the two texels.
        seen[scroll] = image.Pixel(image.width / 2 - 20, image.height / 2);
    }
    // Either colour is accepted first, because the test fixes the swap and not which half of the
    // texture appears on the left.
    EXPECT_TRUE(Near(seen[0], {1, 0, 0, 1}) || Near(seen[0], {0, 0, 1, 1}));
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(int(seen[0].r), int(seen[1].b));

    RenderFrame foggy = Frame();
    // Fog is complete at distance 1.5 and the cube's near face is 2.5 away, so the red must vanish
    // entirely into the sky colour.
    foggy.fog = {true, 0.5f, 1.5f};
    foggy.batches.push_back(Cube({1, 0, 0, 1}));
    const PixelImage image = Draw(foggy);
    EXPECT_TRUE(Near(image.Pixel(image.width / 2, image.height / 2), kSky, 4));
}

TEST_F(RenderGl, LeavesStateReadyForTheUiPass) {
    RenderFrame frame = Frame();
    // The half-transparent cube and particle make the renderer use blending, so the checks below
    // show that state being put back rather than left untouched.
    frame.batches.push_back(Cube({1, 0, 0, 0.5f}));
    frame.particles.push_back({{0, 0, 0}, 1.0f, {1, 1, 1, 0.5f}});
    renderer.Render(frame);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // Starts at a value no check accepts, so a query that writes nothing cannot pass as 0;
    // depthMask starts at GL_FALSE for the same reason.
    GLint value = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(value, GL_CCW);
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec2(viewport[2], viewport[3]), frame.viewportSize);
    // GL keeps an error until it is asked for, so one check at the end covers the queries above
    // too.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderGl, BadCallsAreLoggedNotFatal) {
    LogCapture capture;
    RenderFrame empty = Frame();
    empty.viewportSize = {0, 0};
    renderer.Render(empty);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is empty"));
    PixelImage image;
    EXPECT_FALSE(renderer.ReadPixels(image));
    // A 4 by 4 RGBA texture needs 64 bytes and gets 3; the refusal is reported as id 0.
    EXPECT_EQ(renderer.CreateTexture(4, 4, std::vector<std::uint8_t>(3)), 0u);
    RenderFrame frame = Frame();
    InstanceBatch ghost = Cube({1, 1, 1, 1});
    ghost.mesh = 4242;
    frame.batches.push_back(ghost);
    renderer.Render(frame);
    EXPECT_EQ(renderer.Stats().drawCalls, 0);
    EXPECT_TRUE(capture.Contains("unknown mesh id 4242"));

    GlRenderer noContextYet;
    // Passing a null context releases the current one, which is the condition Init has to detect.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window.NativeWindow()), nullptr);
    EXPECT_FALSE(noContextYet.Init());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "needs a current OpenGL context"));
    // The context must be current again before TearDown, where the fixture's renderer is shut
    // down.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window.NativeWindow()), window.GlContext());
}

// The red of the pixel a world point lands on, in a frame drawn from `frame`'s camera.
int Red(const RenderFrame& frame, const PixelImage& image, glm::vec3 world) {
    const ScreenPoint p = frame.camera.WorldToScreen(world, Viewport(float(image.width), float(image.height)));
    return int(image.Pixel(int(p.pixel.x), image.height - 1 - int(p.pixel.y)).r);
}

// A grey ground plate under a tall box, lit by a sun from up and to one side, looked at from above.
RenderFrame SunOverAPost(glm::ivec2 size) {
    RenderFrame frame;
    frame.viewportSize = size;
    frame.camera = Camera::LookAt({0, 12, -0.01f}, {0, 0, 0});
    frame.skyColour = kSky;
    frame.lightDirection = {1.0f, -1.0f, 0.0f};
    frame.ambientColour = glm::vec3(0.2f);
    // The ground in half-metre tiles: light is worked out at corners, as the game's mine is cut.
    InstanceBatch ground;
    ground.mesh = Meshes::Cube;
    ground.material.colour = {0.8f, 0.8f, 0.8f, 1.0f};
    for (float x = -6.0f; x < 6.0f; x += 0.5f)
        for (float z = -6.0f; z < 6.0f; z += 0.5f)
            ground.transforms.push_back(
                glm::scale(glm::translate(glm::mat4(1.0f), {x + 0.25f, -0.1f, z + 0.25f}), {0.5f, 0.2f, 0.5f}));
    frame.batches.push_back(ground);
    InstanceBatch post;
    post.mesh = Meshes::Cube;
    post.material.colour = {0.8f, 0.8f, 0.8f, 1.0f};
    post.transforms.push_back(glm::scale(glm::translate(glm::mat4(1.0f), {-1.5f, 1.5f, 0}), {0.6f, 3.0f, 0.6f}));
    frame.batches.push_back(post);
    return frame;
}

TEST_F(RenderGl, TheSunsShadowDarkensTheGroundBesideWhatStandsInItsWay) {
    RenderFrame frame = SunOverAPost(window.DrawableSize());
    // The sun shines toward +x: the post's shadow falls on the ground to its right, not to its left.
    const auto brightness = [&](const PixelImage& image, glm::vec3 world) { return Red(frame, image, world); };
    const PixelImage unshadowed = Draw(frame);
    frame.shadow = {true, {0, 0, 0}, 8.0f, 0.7f};
    const PixelImage shadowed = Draw(frame);
    EXPECT_TRUE(renderer.Stats().shadowed);
    const glm::vec3 inShadow{0.2f, 0.0f, 0.0f}, open{-3.5f, 0.0f, 0.0f};
    EXPECT_NEAR(brightness(unshadowed, inShadow), brightness(unshadowed, open), 3)
        << "without the map, ground is ground";
    EXPECT_LT(brightness(shadowed, inShadow), brightness(shadowed, open) - 40) << "the post shades the ground past it";
    EXPECT_NEAR(brightness(shadowed, open), brightness(unshadowed, open), 3) << "lit ground stays as lit";
    // The edge is soft: between shadow and light the filtered lookup gives shades of its own (over
    // about a texel; the map is drawn coarse here so a texel spans a few pixels).
    frame.shadow.radius = 60.0f;
    const PixelImage coarse = Draw(frame);
    std::set<int> shades;
    for (float z = 0.0f; z < 0.8f; z += 0.01f) shades.insert(brightness(coarse, {0.4f, 0.0f, z}));
    EXPECT_GE(shades.size(), 3u);
    // Past the map's edge the ground is lit: a map only 4 m across, holding ground up to its edge
    // on every side.
    frame.shadow.radius = 2.0f;
    const PixelImage small = Draw(frame);
    for (const glm::vec3 past : {glm::vec3(4.5f, 0, 3.0f), glm::vec3(-4.5f, 0, -3.0f), glm::vec3(4.5f, 0, -3.0f),
                                 glm::vec3(-4.5f, 0, 3.0f), glm::vec3(0, 0, 4.5f), glm::vec3(3.5f, 0, 0)})
        EXPECT_NEAR(brightness(small, past), brightness(unshadowed, past), 3) << past.x << "," << past.z;
}

TEST_F(RenderGl, ALampLightsWhatIsNearItAndFadesToNothing) {
    RenderFrame frame = SunOverAPost(window.DrawableSize());
    frame.lightColour = glm::vec3(0.0f);
    frame.lamps.push_back({{3.0f, 0.5f, 0.0f}, {1.0f, 0.6f, 0.2f}, 3.0f});
    const PixelImage image = Draw(frame);
    EXPECT_EQ(renderer.Stats().lamps, 1);
    const auto at = [&](glm::vec3 world) {
        const ScreenPoint p = frame.camera.WorldToScreen(world, Viewport(float(image.width), float(image.height)));
        return image.Pixel(int(p.pixel.x), image.height - 1 - int(p.pixel.y));
    };
    const glm::u8vec4 near = at({3.0f, 0.0f, 0.0f}), far = at({-4.0f, 0.0f, 3.0f});
    EXPECT_GT(near.r, far.r + 60) << "lit under the lamp";
    EXPECT_GT(near.r, near.b + 40) << "in the lamp's warm colour";
    EXPECT_NEAR(far.r, far.b, 3) << "out of its reach only the grey ambient";
}

TEST_F(RenderGl, WaterIsOpaqueOverWhatLiesBelowIt) {
    // A red box under a sheet of water, seen from above: none of the red shows.
    RenderFrame frame = Frame();
    frame.camera = Camera::LookAt({0, 6, -0.01f}, {0, 0, 0});
    frame.batches.push_back(Cube({1, 0, 0, 1}, {0, -1.0f, 0}));
    InstanceBatch sea;
    sea.mesh = Meshes::Plane;
    sea.material.colour = {0.1f, 0.4f, 0.8f, 1.0f};
    sea.material.water = true;
    sea.transforms.push_back(glm::scale(glm::mat4(1.0f), {20, 1, 20}));
    frame.batches.push_back(sea);
    const PixelImage image = Draw(frame);
    int red = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) red += Reddish(image.Pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(red, 0);
    EXPECT_GT(image.Pixel(image.width / 2, image.height / 2).b, 120);
}

TEST_F(RenderGl, TheFragmentCountSeesOverdrawAndTheSkyBand) {
    RenderFrame frame = Frame();
    // Nothing drawn: no fragment at all.
    EXPECT_DOUBLE_EQ(renderer.FragmentsPerPixel(frame), 0.0);
    // A wall filling the view: one fragment a pixel.
    RenderFrame two = frame;
    two.batches.push_back(Cube({1, 0, 0, 1}, {0, 0, 15.0f}));
    two.batches.back().transforms[0] = glm::scale(two.batches.back().transforms[0], glm::vec3(20.0f));
    const double one = renderer.FragmentsPerPixel(two);
    EXPECT_NEAR(one, 1.0, 0.02) << "one wall over the whole view";
    // A box in front of it, submitted after it: drawn first (nearest first), so the wall's hidden
    // fragments are turned away by the depth test and nothing is shaded twice.
    two.batches.push_back(Cube({0, 1, 0, 1}, {0, 0, 0}));
    EXPECT_NEAR(renderer.FragmentsPerPixel(two), 1.0, 0.02) << "opaque groups go nearest first";
    // A see-through box is drawn over what is behind it: its fragments come on top.
    two.batches.push_back(Cube({0, 0, 1, 0.5f}, {0, 0, -1.0f}));
    EXPECT_GT(renderer.FragmentsPerPixel(two), 1.05);
    // The sky's band only shades where nothing else is.
    RenderFrame sky = frame;
    sky.camera = Camera::LookAt({0, 0, -3}, {0, 0.3f, 0});
    sky.skyHorizon = {0.9f, 0.9f, 1.0f, 1.0f};
    const double bare = renderer.FragmentsPerPixel(sky);
    EXPECT_GT(bare, 0.5);
    EXPECT_LE(bare, 1.0 + 1e-9);
    // Counting leaves the window's picture and the frame's stats alone.
    const PixelImage image = Draw(frame);
    EXPECT_TRUE(Near(image.Pixel(image.width / 2, image.height / 2), kSky));
}

TEST_F(RenderGl, WhatLiesOutsideTheViewIsLeftOutAndWhatReachesIntoItIsDrawn) {
    RenderFrame frame = Frame();
    frame.batches.push_back(Cube({1, 0, 0, 1}));
    frame.batches.push_back(Cube({0, 1, 0, 1}, {0, 0, -6.0f}));    // behind the eye
    frame.batches.push_back(Cube({0, 0, 1, 1}, {2.2f, 0, 0}));     // half past the right edge
    frame.batches.push_back(Cube({1, 1, 0, 1}, {0, 0, 2000.0f}));  // past the far plane
    const PixelImage image = Draw(frame);
    EXPECT_EQ(renderer.Stats().instances, 4) << "every instance is taken";
    EXPECT_EQ(renderer.Stats().drawCalls, 2) << "only the two in view are drawn";
    int blue = 0;
    for (int x = image.width * 3 / 4; x < image.width; ++x) {
        const glm::u8vec4 p = image.Pixel(x, image.height / 2);
        blue += p.b > 90 && p.b > p.r + 60 && p.b > p.g + 60 ? 1 : 0;
    }
    EXPECT_GT(blue, 3) << "the box on the edge shows where it reaches in";
}

TEST_F(RenderGl, APostOutOfViewStillCastsItsShadowIntoIt) {
    RenderFrame frame = SunOverAPost(window.DrawableSize());
    frame.batches.back().material.colour = {0.7f, 0.8f, 0.8f, 1.0f};  // a group of its own
    frame.shadow = {true, {0, 0, 0}, 8.0f, 0.7f};
    // Looking down on the ground right of the post: its shadow, not the post, is in the view.
    frame.camera = Camera::LookAt({2.5f, 4.0f, -0.01f}, {2.5f, 0, 0});
    const PixelImage image = Draw(frame);
    const auto brightness = [&](glm::vec3 world) { return Red(frame, image, world); };
    EXPECT_EQ(renderer.Stats().drawCalls, 3) << "the ground twice (the sun's map and the view), the post once";
    EXPECT_LT(brightness({1.0f, 0.0f, 0.0f}), brightness({4.0f, 0.0f, 0.0f}) - 40);
}

TEST_F(RenderGl, TheGroundUnderTheEyeIsDrawnBeforeTheWiderSeaBelowIt) {
    // Two sheets built in place (both centred on the origin), the sea sent first: by their middles
    // they tie; by their boxes the ground is nearer, so the sea's hidden part is never shaded.
    const auto sheet = [&](float half, float y) {
        const std::vector<glm::vec3> corners{{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}};
        const std::vector<glm::vec3> normals(4, glm::vec3(0, 1, 0));
        return renderer.UploadMesh(corners, normals, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    };
    RenderFrame frame = Frame();
    frame.camera = Camera::LookAt({0, 10, -0.01f}, {0, 0, 0});
    for (const auto& [mesh, colour] : {std::pair{sheet(80.0f, -0.5f), glm::vec4(0, 0, 1, 1)},
                                       std::pair{sheet(40.0f, 0.0f), glm::vec4(0, 1, 0, 1)}}) {
        InstanceBatch batch;
        batch.mesh = mesh;
        batch.material.colour = colour;
        batch.material.doubleSided = true;
        batch.transforms.push_back(glm::mat4(1.0f));
        frame.batches.push_back(batch);
    }
    EXPECT_NEAR(renderer.FragmentsPerPixel(frame), 1.0, 0.02);
}
