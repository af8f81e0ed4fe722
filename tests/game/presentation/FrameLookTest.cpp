// The play frame as the game camera frames it, drawn by the real GL renderer at a portrait phone's
// size and a landscape desktop's: underground no band of the frame is an empty void on any floor of
// the first island nor on the deep floors of islands 5 and 10; the miner stands at least 8% of the
// frame tall and nothing covers him, not a tunnel's end post nor his own debris; from the mine the
// grass's buildings show nothing of their undersides; on the surface the start panel's title keeps
// off the mine entrance, the shops and the miner. Skipped without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/EconomyParts.h"
#include "game/flow/GameController.h"
#include "game/level/IslandBuilder.h"
#include "game/mining/ShardOfGround.h"
#include "game/mining/ShardRenderer.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/IslandMesh.h"
#include "game/presentation/IslandView.h"
#include "game/presentation/Models.h"
#include "platform/desktop/SdlWindow.h"
#include "tests/app/FrameBands.h"
#include "tests/game/presentation/IslandWorld.h"

namespace {

using engine::json::Json;

struct FrameSize {
    int width, height;
};

// The miner's body is painted a colour nothing else in the game has, so its pixels can be counted.
const glm::vec4 kMinerPaint{1.0f, 0.0f, 1.0f, 1.0f};

bool MinerPixel(const std::uint8_t* p) { return p[0] > 140 && p[2] > 140 && p[1] < 80; }

struct MinerOnScreen {
    int pixels = 0;
    int top = 1 << 30, bottom = -1;
    float HeightShare(int height) const { return bottom < top ? 0.0f : static_cast<float>(bottom - top + 1) / height; }
};

MinerOnScreen FindMiner(const engine::PixelImage& image) {
    MinerOnScreen m;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (MinerPixel(&image.rgba[(static_cast<size_t>(y) * image.width + x) * 4])) {
                ++m.pixels;
                m.top = std::min(m.top, y);
                m.bottom = std::max(m.bottom, y);
            }
    return m;
}

float TallestVoid(const engine::PixelImage& image) {
    return frame_look::TallestDarkBand(image.width, image.height, 0, image.height, [&image](int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    });
}

class FrameLookTest : public ::testing::TestWithParam<FrameSize> {
protected:
    void SetUp() override {
        if (!platform::SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
        engine::WindowOptions options;
        options.title = "frame look";
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.hidden = true;
        ASSERT_TRUE(window.Open(options));
        world.Open();
        rt = std::make_unique<engine::Runtime>();
        rt->Module<engine::TweenManager>();
        rt->Module<engine::UiSystem>().SetScreenSize({GetParam().width, GetParam().height});
        auto& rs = rt->Module<engine::RenderSystem>();
        ASSERT_TRUE(rs.SetRenderer(std::make_unique<engine::GlRenderer>()));
        const glm::ivec2 drawable = window.DrawableSize();
        rs.SetViewportSize(drawable.x, drawable.y);
    }
    void TearDown() override {
        rt.reset();
        world.Close();
    }
    void LoadIsland(int number) {
        const std::string file = fmt::format("{}/islands/island_{:02}.json", DEEPISLE_CONTENT_DIR, number);
        ASSERT_TRUE(engine::json::ReadFile(file, recipe)) << file;
        island = fmt::format("island{}", number);
        rt->scenes().RegisterScene(number, recipe.value("name", "Level"),
                                   [this](engine::Scene& s) { game::IslandBuilder::Build(s, recipe); });
        rt->scenes().LoadSceneNow(number);
        Tick(2);
        view = engine::Runtime::FindFirst<game::IslandView>();
        ASSERT_NE(view, nullptr);
        view->minerColour = kMinerPaint;
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) rt->Tick(1.0f / 60.0f);
    }
    // The miner held still at a spot of the mine, the camera settled on him as it follows.
    void StandInTheMine(float x, float y) {
        if (game::GameController::GetGameType() != game::GameType::Mine) {
            game::GameController::PlayerMine();
            game::CameraFollow::ChangeTypeCamera(false);
        }
        engine::Rigidbody* body = game::PlayerController::Rigidbody();
        ASSERT_NE(body, nullptr);
        body->SetIsKinematic(true);
        const float z = recipe["level"].value("mineZ", 4.0f);
        for (int i = 0; i < 60; ++i) {
            game::PlayerController::Object()->transform().SetPosition({x, y, z});
            Tick(1);
        }
    }
    engine::PixelImage Frame(const std::string& name) {
        auto& rs = rt->Module<engine::RenderSystem>();
        rs.Render();
        engine::PixelImage image;
        EXPECT_TRUE(rs.Renderer()->ReadPixels(image));
        if (const char* keep = std::getenv("DEEPISLE_KEEP_SCREENS"))
            image.SavePng((std::filesystem::path(keep) /
                           fmt::format("look-{}-{}-{}x{}.png", island, name, GetParam().width, GetParam().height))
                              .string());
        return image;
    }
    // The ground blocks shown or hidden (standing and falling alike).
    void ShowShards(bool shown) {
        for (game::ShardRenderer* s : engine::Runtime::FindAll<game::ShardRenderer>(true)) s->visible = shown;
    }
    // The miner drawn with the shards left out for one frame, and with `models` every model but his
    // own gear and the island's ground too.
    MinerOnScreen MinerAlone(bool models) {
        std::vector<engine::MeshRenderer*> hidden;
        std::vector<engine::GameObject*> grounds;
        const engine::Transform* miner = &game::PlayerController::Object()->transform();
        for (engine::MeshRenderer* r : engine::Runtime::FindAll<engine::MeshRenderer>())
            if (!models || r->transform().IsChildOf(*miner)) {
                continue;
            } else if (r->gameObject().name() == "IslandMine" || r->gameObject().name() == "IslandGround") {
                r->gameObject().SetActive(false);
                grounds.push_back(&r->gameObject());
            } else if (r->enabled()) {
                r->SetEnabled(false);
                hidden.push_back(r);
            }
        std::vector<game::ShardRenderer*> shards;
        for (game::ShardRenderer* s : engine::Runtime::FindAll<game::ShardRenderer>(true))
            if (s->visible) {
                s->visible = false;
                shards.push_back(s);
            }
        const MinerOnScreen alone = FindMiner(Frame("alone"));
        for (engine::MeshRenderer* r : hidden) r->SetEnabled(true);
        for (engine::GameObject* g : grounds) g->SetActive(true);
        for (game::ShardRenderer* s : shards) s->visible = true;
        return alone;
    }

    platform::SdlWindow window;
    IslandWorld world;
    std::unique_ptr<engine::Runtime> rt;
    Json recipe;
    std::string island;
    game::IslandView* view = nullptr;
};

// Every floor of the first island, and the middle and deepest floors of islands 5 and 10: above the
// top floor the grass's edge, the soil and the sky; between the floors rock laid as rock.
TEST_P(FrameLookTest, NoFloorOfTheMineShowsAnEmptyBand) {
    for (const int number : {1, 5, 10}) {
        SCOPED_TRACE(fmt::format("island {}", number));
        LoadIsland(number);
        const game::IslandMesh mine = game::IslandMesh::FromRecipe(recipe);
        // The floors' tunnels come first, the secret rooms after them.
        std::vector<const game::IslandMesh::Tunnel*> floors;
        for (size_t f = 0; f < recipe["floors"].size() && f < mine.tunnels.size(); ++f)
            floors.push_back(&mine.tunnels[f]);
        ASSERT_GE(floors.size(), 3u);
        if (number != 1) floors = {floors.front(), floors[floors.size() / 2], floors.back()};
        ShowShards(false);  // the void looked for is the mine's own, not hidden behind blocks
        for (size_t f = 0; f < floors.size(); ++f) {
            const auto& t = *floors[f];
            StandInTheMine((t.xMin + t.xMax) * 0.5f + 3.0f, t.y);
            const engine::PixelImage image = Frame(fmt::format("floor{}", f));
            EXPECT_LT(TallestVoid(image), 0.08f) << "floor at y " << t.y << ": a dark empty band";
        }
        ShowShards(true);
    }
}

// Seen from the mine, the island is cut open: of what stands on the grass over the cut only what
// reads from below is drawn (the entrance's posts, windlass and roof against the sky), not its dark
// floor and back wall nor the shops and stands behind the mine; on the grass all of it is there.
TEST_P(FrameLookTest, FromTheMineNothingOfTheSurfacesBuildingsIsSeenFromBelow) {
    auto& rs = rt->Module<engine::RenderSystem>();
    auto drawn = [&rs](game::ModelKind kind) {
        const engine::MeshId mesh = game::Models::MeshFor(kind);
        size_t n = 0;
        for (const engine::InstanceBatch& batch : rs.LastFrame().batches)
            if (batch.mesh == mesh) n += batch.transforms.size();
        return n;
    };
    const std::vector<game::ModelKind> overTheCut = {
        game::ModelKind::MineEntranceInside, game::ModelKind::OilShop,      game::ModelKind::GemShop,
        game::ModelKind::ToolShop,           game::ModelKind::UpgradeStand, game::ModelKind::PumpStand};
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(fmt::format("island {}", number));
        LoadIsland(number);
        Frame("grass");
        EXPECT_GT(drawn(game::ModelKind::MineEntrance), 0u) << "the entrance on the grass";
        EXPECT_GT(drawn(game::ModelKind::MineEntranceInside), 0u) << "the entrance's mouth on the grass";
        const game::IslandMesh mine = game::IslandMesh::FromRecipe(recipe);
        ASSERT_FALSE(mine.tunnels.empty());
        ASSERT_FALSE(recipe["stairs"].empty());
        StandInTheMine(recipe["stairs"][0].value("x", 0.0f), mine.tunnels.front().y);
        Frame("stairs");
        EXPECT_GT(drawn(game::ModelKind::MineEntrance), 0u) << "the entrance's frame over the shaft";
        for (const game::ModelKind kind : overTheCut)
            EXPECT_EQ(drawn(kind), 0u) << game::Models::Name(kind) << " seen from the mine";
    }
}

// At both ends of every tunnel of the first island and in its middle, the miner is as tall on the
// screen as a phone needs and the end posts, lamps and walls leave him in full view.
TEST_P(FrameLookTest, TheMinerStandsTallAndInFullViewAtTheTunnelsEnds) {
    LoadIsland(1);
    const game::IslandMesh mine = game::IslandMesh::FromRecipe(recipe);
    ShowShards(false);
    for (size_t f = 0; f < recipe["floors"].size() && f < mine.tunnels.size(); ++f) {
        const auto& t = mine.tunnels[f];
        for (const float x : {t.xMin + 0.6f, (t.xMin + t.xMax) * 0.5f + 3.0f, t.xMax - 0.6f}) {
            SCOPED_TRACE(fmt::format("floor at y {}, x {}", t.y, x));
            StandInTheMine(x, t.y);
            const MinerOnScreen seen = FindMiner(Frame(fmt::format("end-{}-{}", t.y, x)));
            const MinerOnScreen alone = MinerAlone(true);
            ASSERT_GT(alone.pixels, 50) << "the miner is drawn";
            EXPECT_GE(seen.HeightShare(GetParam().height), 0.08f) << "the miner's height on the screen";
            EXPECT_GE(seen.pixels, alone.pixels * 9 / 10) << "something covers the miner";
        }
    }
}

// Digging throws debris toward the eye: through its whole fall the chips leave the miner in view.
TEST_P(FrameLookTest, DebrisNeverCoversTheMiner) {
    LoadIsland(1);
    const game::IslandMesh mine = game::IslandMesh::FromRecipe(recipe);
    const auto& top = mine.tunnels.front();
    // Where the stairs come down onto the first floor, clear of the ground blocks; a handful of
    // shards broken right between him and the eye, as a strike throws them.
    std::vector<game::ShardOfGround*> standing;
    for (game::ShardOfGround* s : engine::Runtime::FindAll<game::ShardOfGround>())
        if (s->IndexGem < 0 && !s->isInactive && s->Mesh && s->Mesh->visible) standing.push_back(s);
    ASSERT_GT(standing.size(), 8u);
    const float stand = recipe["stairs"][0]["landings"][1]["exit"][0][0].get<float>();
    StandInTheMine(stand, top.y);
    const float z = recipe["level"].value("mineZ", 4.0f);
    int broken = 0;
    for (size_t i = 0; i < 8; ++i) {
        const glm::vec3 at(stand - 0.3f + 0.2f * static_cast<float>(i % 4),
                           top.y + 0.5f + 0.4f * static_cast<float>(i / 4), z - 0.5f);
        standing[i]->transform().SetPosition(at);
        if (standing[i]->TakeDamage(1e9)) ++broken;
    }
    ASSERT_EQ(broken, 8);
    int covered = 0, frames = 0, withDebris = 0;
    for (int step = 0; step < 12; ++step) {
        Tick(6);
        const glm::vec3 feet = game::PlayerController::Object()->transform().position();
        game::PlayerController::Object()->transform().SetPosition({stand, feet.y, feet.z});
        const MinerOnScreen seen = FindMiner(Frame(fmt::format("debris{}", step)));
        const MinerOnScreen alone = MinerAlone(false);
        ++frames;
        for (game::ShardOfGround* s : engine::Runtime::FindAll<game::ShardOfGround>())
            if (s->IsFalling() && s->gameObject().activeInHierarchy()) {
                ++withDebris;
                break;
            }
        if (seen.pixels < alone.pixels * 9 / 10) ++covered;
    }
    EXPECT_GE(withDebris, frames / 2) << "the debris falls through most of the frames";
    EXPECT_EQ(covered, 0) << "of " << frames << " frames, the debris covered the miner in " << covered;
}

// The start panel over the surface: the title's box lies over none of the mine entrance, the shops,
// the stands and the miner as the surface camera shows them.
TEST_P(FrameLookTest, TheTitleKeepsOffTheMineEntranceTheShopsAndTheMiner) {
    LoadIsland(1);
    Tick(30);
    auto& ui = rt->Module<engine::UiSystem>();
    ui.Layout();
    engine::GameObject* title = nullptr;
    for (engine::GameObject* go : rt->scenes().GetActiveScene()->AllObjects())
        if (go->name() == "Title" && go->transform().parent() &&
            go->transform().parent()->gameObject().name() == "StartPanel")
            title = go;
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->activeInHierarchy());
    const engine::UiRect box = title->GetComponent<engine::RectTransform>()->screenRect();
    auto* lens = engine::Runtime::FindFirst<engine::CameraView>();
    ASSERT_NE(lens, nullptr);
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const engine::Camera camera = lens->ToCamera(w / h);
    // The screen rectangle of a model's corners, y up as the canvas counts.
    auto onScreen = [&](const engine::MeshData& mesh, const glm::mat4& m) {
        engine::UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const engine::MeshVertex& v : mesh.vertices) {
            const engine::ScreenPoint p = camera.WorldToScreen(glm::vec3(m * glm::vec4(v.position, 1.0f)), {w, h});
            if (p.behind) continue;
            r.min = glm::min(r.min, p.pixel);
            r.max = glm::max(r.max, p.pixel);
        }
        return r;
    };
    auto overlaps = [&box](const engine::UiRect& r) {
        return box.min.x < r.max.x && r.min.x < box.max.x && box.min.y < r.max.y && r.min.y < box.max.y;
    };
    std::vector<std::pair<std::string, game::ModelKind>> built{{"MineEntrance", game::ModelKind::MineEntrance}};
    for (const Json& shop : recipe["shops"])
        built.emplace_back(shop.value("name", ""),
                           game::EconomyParts::Find(game::EconomyParts::ShopKinds(), shop.value("kind", ""))->model);
    for (const Json& stand : recipe["stands"])
        built.emplace_back(stand.value("name", ""),
                           game::EconomyParts::Find(game::EconomyParts::StandKinds(), stand.value("kind", ""))->model);
    int checked = 0;
    for (const auto& [name, kind] : built) {
        engine::GameObject* anchor = engine::GameObject::Find(name);
        ASSERT_NE(anchor, nullptr) << name;
        auto* model = anchor->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(model, nullptr) << name;
        const engine::UiRect r =
            onScreen(game::Models::Build(kind), model->gameObject().transform().localToWorldMatrix());
        if (r.max.x < 0 || r.min.x > w || r.max.y < 0 || r.min.y > h) continue;  // off this screen
        EXPECT_FALSE(overlaps(r)) << "the title lies over " << name;
        ++checked;
    }
    EXPECT_GE(checked, 2) << "the mine entrance and a shop are in view";
    // The miner: a box from his feet to a head's height above them.
    const glm::vec3 feet = game::PlayerController::Object()->transform().position();
    engine::MeshData miner;
    for (const float dy : {0.0f, 1.9f})
        for (const float dx : {-0.4f, 0.4f}) {
            engine::MeshVertex corner{};
            corner.position = feet + glm::vec3(dx, dy, 0.0f);
            miner.vertices.push_back(corner);
        }
    EXPECT_FALSE(overlaps(onScreen(miner, glm::mat4(1.0f)))) << "the title lies over the miner";
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameLookTest, ::testing::Values(FrameSize{720, 1280}, FrameSize{1280, 720}),
                         [](const ::testing::TestParamInfo<FrameSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
