// The mine seen through the real GL renderer at a portrait phone's size and a landscape desktop's:
// from the far ends of every floor's tunnel, down to the deepest, rock closes the view on every side
// and no sky shows. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/SpineParts.h"
#include "game/level/IslandBuilder.h"
#include "game/mining/MiningParts.h"
#include "game/movement/MovementParts.h"
#include "game/presentation/IslandMesh.h"
#include "game/presentation/PresentationParts.h"
#include "platform/desktop/SdlWindow.h"
#include "tests/game/presentation/IslandWorld.h"

namespace {

using engine::json::Json;

// Window size in pixels, the test's parameter; it also names the test case and the saved pictures.
struct Size {
    int width, height;
};

class MineViewTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        if (!platform::SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
        engine::WindowOptions options;
        options.title = "mine view";
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.hidden = true;
        ASSERT_TRUE(window.Open(options));
        world.Open();
        rt = std::make_unique<engine::Runtime>();
        rt->Module<engine::TweenManager>();
        auto& rs = rt->Module<engine::RenderSystem>();
        ASSERT_TRUE(rs.SetRenderer(std::make_unique<engine::GlRenderer>()));
        const glm::ivec2 drawable = window.DrawableSize();
        rs.SetViewportSize(drawable.x, drawable.y);
        ASSERT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_01.json", recipe));
        rt->scenes().RegisterScene(1, "Level_1", [this](engine::Scene& s) { game::IslandBuilder::Build(s, recipe); });
    }
    void TearDown() override {
        rt.reset();
        world.Close();
    }
    platform::SdlWindow window;
    IslandWorld world;
    std::unique_ptr<engine::Runtime> rt;
    Json recipe;
};

// Share of pixels in the clear colour, which shows only where nothing is drawn.
double SkyShare(const engine::PixelImage& image, const glm::vec4& sky) {
    // Looks at every third pixel both ways, one in nine. A 720x1280 picture gives 240 * 427 =
    // 102480 samples, so the limit of 0.0005 in the test lets at most 51 of them match.
    int hits = 0, total = 0;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            // Four bytes per pixel; the cast makes the whole index calculation run in size_t
            // rather than int.
            const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            ++total;
            // The tolerance of 0.03 is about 7 steps of 255. For the magenta set below, a pixel
            // counts with red and blue at 248 or more and green at 7 or less. Alpha is ignored.
            if (std::abs(p[0] / 255.0f - sky.r) < 0.03f && std::abs(p[1] / 255.0f - sky.g) < 0.03f &&
                std::abs(p[2] / 255.0f - sky.b) < 0.03f)
                ++hits;
        }
    // An image without pixels gives 0 rather than a division by zero; the width check in the test
    // keeps that from passing as a closed view.
    return total ? static_cast<double>(hits) / total : 0.0;
}

}  // namespace

TEST_P(MineViewTest, FromTheFarEndsOfEveryFloorNoSkyShows) {
    rt->scenes().LoadSceneNow(1);
    rt->Tick(0.02f);
    auto& rs = rt->Module<engine::RenderSystem>();
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    // The clear colour is made loud, so any hole in the mine would stand out.
    rs.skyColour = {1.0f, 0.0f, 1.0f, 1.0f};
    const game::IslandMesh mine = game::IslandMesh::FromRecipe(recipe);
    ASSERT_FALSE(mine.tunnels.empty());
    const float mineZ = recipe["level"].value("mineZ", 4.0f);
    int views = 0;
    for (size_t f = 0; f < mine.tunnels.size(); ++f) {
        const auto& t = mine.tunnels[f];
        for (const float x : {t.xMin + 1.0f, t.xMax - 1.0f}) {
            // Where the follow camera stands underground: behind the miner, level with him.
            const glm::vec3 look(x, t.y + 1.0f, mineZ);
            camera->transform().SetPosition(look - glm::vec3(0, 0, 10));
            camera->transform().LookAt(look);
            rs.Render();
            engine::PixelImage image;
            ASSERT_TRUE(rs.Renderer()->ReadPixels(image));
            const std::string name = fmt::format("mine-floor{}-{}-{}x{}.png", f, x < 0 ? "left" : "right",
                                                 GetParam().width, GetParam().height);
            if (const char* keep = std::getenv("DEEPISLE_KEEP_SCREENS"))
                image.SavePng((std::filesystem::path(keep) / name).string());
            EXPECT_EQ(image.width, GetParam().width);
            EXPECT_LT(SkyShare(image, rs.skyColour), 0.0005) << name << ": sky shows through the mine";
            ++views;
        }
    }
    EXPECT_EQ(views, 2 * static_cast<int>(mine.tunnels.size()));
}

INSTANTIATE_TEST_SUITE_P(Screens, MineViewTest, ::testing::Values(Size{720, 1280}, Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined with a plain "x", as in 720x1280.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
