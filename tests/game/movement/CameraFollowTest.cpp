#include <array>
#include <cmath>

#include "MovementFixture.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/RenderSystem.h"
#include "game/movement/TriggerRotateCamera.h"

using namespace game;
using movement_test::ExpectNear;
using movement_test::MovementFixture;

namespace {

class CameraFollowTest : public MovementFixture {
protected:
    // Unit vector from the followed point, which is the miner's position plus the camera offset,
    // to the camera. It points opposite to the camera's forward axis.
    glm::vec3 LookDirection() const {
        return glm::normalize(cameraObject->transform().position() - (miner->transform().position() + camera->offset));
    }
};

TEST_F(CameraFollowTest, SurfaceAndMineDirections) {
    camera->angleOffset = 30.0f;
    // The surface view is raised by angleOffset: 30 degrees gives y = sin 30 = 0.5 and z = -cos 30
    // = -0.866. The mine view ignores the angle and looks in level.
    ExpectNear(camera->DirectionFor(GameType::Base), {0.0f, 0.5f, -0.8660254f});
    ExpectNear(camera->DirectionFor(GameType::Mine), {0.0f, 0.0f, -1.0f});
    Tick();
    ExpectNear(LookDirection(), {0.0f, 0.5f, -0.8660254f}, 1e-3f);
    EXPECT_NEAR(glm::length(cameraObject->transform().position() - miner->transform().position() - camera->offset),
                camera->distance, 1e-3f);
    ExpectNear(cameraObject->transform().forward(), -LookDirection(), 1e-3f);
}

TEST_F(CameraFollowTest, WithoutAnimationTheMineViewSnapsInTheSameStep) {
    Tick();
    GameController::PlayerMine();  // starts a swing
    // Passing false also has to cancel the swing that PlayerMine just began, or the camera would
    // still be between the views when Follow runs below.
    CameraFollow::ChangeTypeCamera(false);
    EXPECT_FALSE(camera->IsSwinging());
    ExpectNear(camera->CalculateOffset(), {0, 0, -1});
    camera->Follow();
    ExpectNear(LookDirection(), {0, 0, -1}, 1e-4f);
}

TEST_F(CameraFollowTest, SwingTakesHalfASecondAndASecondSwingStartsWhereTheFirstIs) {
    Tick();
    GameController::PlayerMine();
    ASSERT_TRUE(camera->IsSwinging());
    Tick(10);  // 0.2 s
    // Degrees still left to the mine view. The bounds show that the swing has begun but is not
    // finished after 0.2 of its 0.5 seconds.
    const float partway = glm::degrees(std::acos(glm::dot(LookDirection(), glm::vec3(0, 0, -1))));
    EXPECT_GT(partway, 5.0f);
    EXPECT_LT(partway, 30.0f);
    GameController::PlayerBase(true);
    Tick();
    // Back towards the surface from the partly swung view, never beyond it.
    const float toBase = glm::degrees(std::acos(glm::dot(LookDirection(), camera->DirectionFor(GameType::Base))));
    // The views are 35 degrees apart, so the first swing had gone 35 - partway. With 20 degrees
    // left it stands 15 from the surface view, and the new swing must start from there. The extra
    // degree is slack.
    EXPECT_LT(toBase, 35.0f - partway + 1.0f);
    // Thirty steps of 0.02 s are 0.6 s, just past the length of a swing.
    Tick(30);
    EXPECT_FALSE(camera->IsSwinging());
    ExpectNear(camera->CalculateOffset(), camera->DirectionFor(GameType::Base));
    Tick();
    ExpectNear(LookDirection(), camera->DirectionFor(GameType::Base), 1e-3f);
}

TEST_F(CameraFollowTest, SideTurnsToggleAndSetTheMinersPlane) {
    Tick();
    using engine::RigidbodyConstraints;
    EXPECT_FALSE(CameraFollow::ChangeRotateCamera(CameraRotate::Left, false));
    EXPECT_EQ(camera->CurrentRotate(), CameraRotate::Left);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    const glm::vec3 base = camera->DirectionFor(GameType::Base);
    ExpectNear(camera->CalculateOffset(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * base);
    EXPECT_TRUE(CameraFollow::ChangeRotateCamera(CameraRotate::Left, true));
    EXPECT_EQ(camera->CurrentRotate(), CameraRotate::Default);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    Tick(30);
    ExpectNear(camera->CalculateOffset(), base * camera->distance + camera->offset, 1e-3f);
    EXPECT_FALSE(CameraFollow::ChangeRotateCamera(CameraRotate::Right, false));
    ExpectNear(glm::normalize(camera->CalculateOffset()),
               glm::normalize(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) *
                              (base * camera->distance + camera->offset)));
}

TEST_F(CameraFollowTest, ParentingAndDebugSettings) {
    engine::GameObject& rig = scene.CreateObject("Rig");
    cameraObject->transform().SetParent(&rig.transform());
    Tick();
    CameraFollow::SetParent(&miner->transform());
    EXPECT_EQ(cameraObject->transform().parent(), &miner->transform());
    camera->SetEnabled(false);
    CameraFollow::SetDefaultParent();
    EXPECT_EQ(cameraObject->transform().parent(), &rig.transform());
    EXPECT_TRUE(camera->enabled());

    camera->SetDebugSettings(CameraSettings(6.0f, 60.0f));
    EXPECT_EQ(camera->distance, 6.0f);
    ExpectNear(camera->CalculateOffset(), {0.0f, std::sin(glm::radians(60.0f)), -std::cos(glm::radians(60.0f))});
    Tick();
    EXPECT_NEAR(glm::length(cameraObject->transform().position() - miner->transform().position() - camera->offset),
                6.0f, 1e-3f);
}

TEST_F(CameraFollowTest, RotationTriggerTurnsLeftThenBackAndWalksTheMiner) {
    engine::GameObject& defaultPoint = scene.CreateObject("Default");
    defaultPoint.transform().SetPosition({-3, 0, -3});
    engine::GameObject& sidePoint = scene.CreateObject("Side");
    sidePoint.transform().SetPosition({-6, 0, 0});
    engine::GameObject& go = AddTrigger("Turn", {-3, 0.9f, 0}, {0.5f, 2, 0.5f});
    auto& turn = go.AddComponent<TriggerRotateCamera>();
    turn.defaultPoint = &defaultPoint;
    turn.sidePoint = &sidePoint;
    std::vector<bool> teleport;
    EventManager::OnTeleportInteractable.Add([&](bool on) { teleport.push_back(on); });
    // Made kinematic by hand so that the later check proves the end of the walk hands the body
    // back to physics.
    body->SetIsKinematic(true);
    Tick();

    turn.OnTriggerEnter(*capsule);
    EXPECT_TRUE(turn.isUsedTrigger);
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(camera->CurrentRotate(), CameraRotate::Left);
    // Side turns toggle, so if this second entry were accepted the camera would already be back at
    // Default.
    turn.OnTriggerEnter(*capsule);  // while running: ignored
    EXPECT_EQ(camera->CurrentRotate(), CameraRotate::Left);
    ASSERT_GE(TickUntil([&] { return !turn.isUsedTrigger; }, 10.0f), 0.0f);
    ExpectNear(miner->transform().position(), sidePoint.transform().position(), 1e-3f);
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(body->isKinematic());

    body->SetIsKinematic(true);
    turn.OnTriggerEnter(*capsule);
    EXPECT_EQ(camera->CurrentRotate(), CameraRotate::Default);
    ASSERT_GE(TickUntil([&] { return !turn.isUsedTrigger; }, 10.0f), 0.0f);
    ExpectNear(miner->transform().position(), defaultPoint.transform().position(), 1e-3f);
    // Each walk switches teleporting off at its start and on again at its end. The ignored entry
    // adds nothing to the list.
    EXPECT_EQ(teleport, (std::vector<bool>{false, true, false, true}));
}

}  // namespace

// The mine view framed for the screen's shape, at the middle and both ends of a floor's tunnel: the
// miner stands at least 8% of the screen's height, below the hint window (which ends 34% down a
// portrait screen, 28% down a wide one); on a portrait phone the floors above and below are in view;
// an end wall never takes more than a quarter of the screen's width.
namespace {

struct Framing {
    int width, height;
    float minerX;
    float floorY = -10.0f;
};

class CameraFramingTest : public MovementFixture, public ::testing::WithParamInterface<Framing> {};

TEST_P(CameraFramingTest, TheMinerReadsTheFloorsShowAndTheEndWallsStayNarrow) {
    const Framing f = GetParam();
    auto& lens = cameraObject->AddComponent<engine::CameraView>();
    lens.fieldOfView = 50.0f;
    lens.minHorizontalFieldOfView = engine::CameraView::HorizontalFor(50.0f, 16.0f / 9.0f);
    auto& render = rt.Module<engine::RenderSystem>();
    render.SetViewportSize(f.width, f.height);
    // Island 1's floors: 36 long, 5 apart.
    for (int g = 0; g < 5; ++g) camera->tunnels.push_back({-5.0f - 5.0f * g, -18.0f, 18.0f});
    body->SetIsKinematic(true);
    miner->transform().SetPosition({f.minerX, f.floorY, 4.0f});
    GameController::PlayerMine();
    CameraFollow::ChangeTypeCamera(false);
    camera->Follow();
    const engine::Camera view = lens.ToCamera(static_cast<float>(f.width) / f.height);
    const engine::Viewport screen(static_cast<float>(f.width), static_cast<float>(f.height));
    auto project = [&](const glm::vec3& p) { return view.WorldToScreen(p, screen); };

    const auto feet = project({f.minerX, f.floorY, 4.0f});
    const auto head = project({f.minerX, f.floorY + 1.8f, 4.0f});
    ASSERT_FALSE(feet.behind);
    EXPECT_GE((head.pixel.y - feet.pixel.y) / f.height, 0.08f) << "the miner's share of the screen's height";
    const float hintBottom = f.height > f.width ? 0.34f : 0.28f;
    EXPECT_LT(head.pixel.y, f.height * (1.0f - hintBottom)) << "the miner's head under the hint window";
    EXPECT_GT(feet.pixel.x, 0.0f);
    EXPECT_LT(feet.pixel.x, static_cast<float>(f.width));
    if (f.height > f.width) {
        // The floor above's ceiling (under the top floor, the grass) and the floor below's walkway.
        const float above = std::min(f.floorY + 7.5f, camera->surfaceY);
        EXPECT_LT(project({f.minerX, above, 4.0f}).pixel.y, static_cast<float>(f.height)) << "floor above";
        EXPECT_GT(project({f.minerX, f.floorY - 5.0f, 4.0f}).pixel.y, 0.0f) << "floor below";
    }
    // Beyond the tunnel's ends (at the miner's depth) no more than a quarter of the screen.
    const float left = project({-18.0f, f.floorY + 1.0f, 4.0f}).pixel.x;
    const float right = project({18.0f, f.floorY + 1.0f, 4.0f}).pixel.x;
    EXPECT_LE(left, f.width * 0.25f + 1.0f) << "the left end wall";
    EXPECT_GE(right, f.width * 0.75f - 1.0f) << "the right end wall";
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFramingTest,
                         ::testing::Values(Framing{720, 1280, 0.0f}, Framing{720, 1280, 17.6f},
                                           Framing{720, 1280, -17.6f}, Framing{1280, 720, 0.0f},
                                           Framing{1280, 720, 17.6f}, Framing{1280, 720, -17.6f},
                                           // The top floor, where the view stops under the island's sky.
                                           Framing{720, 1280, 0.0f, -5.0f}, Framing{1280, 720, 0.0f, -5.0f}));

}  // namespace

// The surface on a phone held upright: the miner stands tall enough in the lower middle with the
// mine entrance above him and the sea beyond the grass's back edge; walking up to the back of the
// island, the view stops short of it, so the sea never takes the upper half of the screen.
namespace {

class SurfaceFramingTest : public MovementFixture {};

TEST_F(SurfaceFramingTest, ThePortraitSurfaceFramesTheMinerTheEntranceAndTheSeaAndStopsAtTheBack) {
    auto& lens = cameraObject->AddComponent<engine::CameraView>();
    lens.fieldOfView = 50.0f;
    auto& render = rt.Module<engine::RenderSystem>();
    render.SetViewportSize(720, 1280);
    camera->portraitSurface = {16.0f, 40.0f, 2.0f, 7.5f};
    camera->surfaceBackZ = 12.0f;  // island 1's grass ends there
    body->SetIsKinematic(true);
    GameController::PlayerBase();
    CameraFollow::ChangeTypeCamera(false);
    const engine::Viewport screen(720.0f, 1280.0f);
    // Screen heights as shares from the top, for the miner standing at `z`.
    auto framed = [&](float z) {
        miner->transform().SetPosition({0.0f, 0.0f, z});
        camera->Follow();
        const engine::Camera view = lens.ToCamera(720.0f / 1280.0f);
        auto down = [&](const glm::vec3& p) { return 1.0f - view.WorldToScreen(p, screen).pixel.y / 1280.0f; };
        return std::array<float, 4>{down({0, 0, z}), down({0, 1.8f, z}), down({2.0f, 2.5f, 4.0f}), down({0, 0, 12})};
    };
    const auto [feet, head, entrance, back] = framed(0.0f);
    EXPECT_GE(feet - head, 0.08f) << "the miner's share of the screen's height";
    EXPECT_GT(feet, 0.55f) << "in the lower middle";
    EXPECT_LT(feet, 0.8f);
    EXPECT_GT(entrance, 0.2f) << "the mine entrance in view, under the counters";
    EXPECT_LT(entrance, head);
    EXPECT_GT(back, 0.1f) << "the sea shows beyond the back of the grass";
    EXPECT_LT(back, entrance);
    // By the shops at the back the view stops: the sea beyond the back edge never fills the
    // screen's upper half.
    const auto [shopFeet, shopHead, shopEntrance, shopBack] = framed(8.0f);
    EXPECT_LT(shopBack, 0.45f) << "the view stopped short of the back: the sea above it stays under 45% of the screen";
    EXPECT_GT(shopEntrance, shopBack) << "the mine entrance still in view below the back edge";
    EXPECT_GE(shopFeet - shopHead, 0.08f);
    EXPECT_GT(shopHead, 0.2f);
}

}  // namespace
