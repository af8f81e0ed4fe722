// The oil tank on the miner's back takes the size of the tank level, at once and within its cap,
// and at no size does it come between any of the game's cameras and the miner's head, nor hide
// his arms and legs from behind.
#include "MiningFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/StickFigurePose.h"
#include "game/economy/BalonVisualController.h"
#include "game/flow/GameController.h"
#include "game/presentation/Models.h"

namespace {

using mining_test::MiningFixture;

class BalonTest : public MiningFixture {
protected:
    BalonTest() {
        engine::Runtime::BuildScope scope;
        miner = &scene->CreateObject("Player");
        tank = &game::BalonVisualController::Hang(*miner);
    }
    ~BalonTest() override { game::GameController::GameBalonLevel = 0; }
    float TankScaleAt(int level) {
        game::GameController::GameBalonLevel = level;
        game::BalonVisualController::UpgradeScaleBalon();
        return tank->transform().localScale().x;
    }
    engine::GameObject* miner = nullptr;
    engine::GameObject* tank = nullptr;
};

// Distance along the ray to the triangle, or a negative number when it misses.
float RayHit(const glm::vec3& from, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return -1.0f;
    const glm::vec3 t = from - a;
    const float u = glm::dot(t, p) / det;
    const glm::vec3 q = glm::cross(t, e1);
    const float v = glm::dot(dir, q) / det;
    if (u < 0.0f || v < 0.0f || u + v > 1.0f) return -1.0f;
    return glm::dot(e2, q) / det;
}

TEST_F(BalonTest, TheTankGrowsWithEveryLevelUntilItsCap) {
    const game::GameSettingsData& balance = game::GameSettings::Data();
    ASSERT_GT(balance.MultiplyBalonScale(), 0.0f);
    float previous = TankScaleAt(0);
    EXPECT_FLOAT_EQ(previous, 1.0f) << "the first tank is the model's own size";
    // The first level whose growth reaches the cap, rounded up: a cap of 10 with steps of 3 gives
    // level 4, whose last step is shortened to 1 but still grows.
    const int capLevel = static_cast<int>(std::ceil(balance.MaxBalonScale() / balance.MultiplyBalonScale()));
    for (int level = 1; level <= capLevel; ++level) {
        const float now = TankScaleAt(level);
        EXPECT_GT(now, previous) << "level " << level;
        previous = now;
    }
    // A MaxBalonScale of 10 would end at scale 2.
    EXPECT_FLOAT_EQ(TankScaleAt(capLevel + 50), 1.0f + balance.MaxBalonScale() * 0.1f) << "never past the cap";
    EXPECT_FLOAT_EQ(TankScaleAt(-3), 1.0f) << "a level below zero is the first tank";
}

TEST_F(BalonTest, TheTankHangsOnTheMinersBackAndNeverHidesHisHead) {
    EXPECT_EQ(tank->transform().parent(), &miner->transform());
    // The canister's triangles in the miner's frame (x right, y up, +z the way he faces).
    const engine::MeshData mesh = game::Models::Build(game::ModelKind::BackTank);
    ASSERT_FALSE(mesh.indices.empty());
    const float biggest = game::BalonVisualController::ScaleFor(1000);
    ASSERT_GT(biggest, 1.0f);
    // Where the game looks from, as a direction from the miner to the eye: level with him in the
    // mine, from behind and above on the surface (wide and portrait screens, and steeper still).
    std::vector<std::pair<std::string, glm::vec3>> views = {{"mine", {0.0f, 0.0f, -1.0f}}};
    for (const float degrees : {35.0f, 48.0f, 62.0f}) {
        const float a = glm::radians(degrees);
        views.push_back({"surface at " + std::to_string(int(degrees)), {0.0f, std::sin(a), -std::cos(a)}});
    }
    int rays = 0;
    for (const float scale : {1.0f, biggest}) {
        const glm::mat4 place =
            glm::scale(glm::translate(glm::mat4(1.0f), game::BalonVisualController::kStrapPoint), glm::vec3(scale));
        std::vector<glm::vec3> corners;
        for (const std::uint32_t i : mesh.indices)
            corners.push_back(glm::vec3(place * glm::vec4(mesh.vertices[i].position, 1.0f)));
        float front = -1e9f;
        for (const glm::vec3& p : corners) front = std::max(front, p.z);
        EXPECT_LT(front, 0.01f) << "at scale " << scale << " the tank is all behind his back";
        for (const auto kind : {engine::StickPoseKind::Idle, engine::StickPoseKind::Run,
                                engine::StickPoseKind::AttackSwing, engine::StickPoseKind::Climb})
            for (const float time : {0.0f, 0.25f, 0.5f, 0.75f}) {
                const engine::StickFigurePose pose = engine::StickFigurePose::Evaluate(kind, time);
                const glm::vec3 head = pose[engine::StickJoint::Head];
                const float r = engine::StickFigurePose::kHeadRadius;
                // The miner faces any way on the surface and either way along a tunnel (or the
                // wall, climbing): the view turned into his frame for each heading.
                for (int heading = 0; heading < 8; ++heading)
                    for (const auto& [name, toEye] : views) {
                        const glm::mat3 turn(glm::rotate(glm::mat4(1.0f), glm::radians(45.0f * heading), {0, 1, 0}));
                        const glm::vec3 eye = head + glm::transpose(turn) * toEye * 12.0f;
                        const glm::vec3 ahead = glm::normalize(head - eye);
                        const glm::vec3 side = glm::normalize(glm::cross(ahead, glm::vec3(0, 1, 0)));
                        const glm::vec3 up = glm::cross(side, ahead);
                        // Rays to the middle and round the rim of the head as the eye sees it.
                        for (int k = 0; k <= 12; ++k) {
                            const float t = 6.2831853f * k / 12.0f;
                            const glm::vec3 target =
                                head + (k == 12 ? glm::vec3(0.0f) : (side * std::cos(t) + up * std::sin(t)) * r * 0.9f);
                            const glm::vec3 dir = glm::normalize(target - eye);
                            const float reach = glm::length(target - eye) - r;
                            ++rays;
                            for (size_t i = 0; i + 2 < corners.size(); i += 3) {
                                const float hit = RayHit(eye, dir, corners[i], corners[i + 1], corners[i + 2]);
                                if (hit > 0.0f && hit < reach) {
                                    ADD_FAILURE()
                                        << "the tank at scale " << scale << " covers his head from the " << name
                                        << " view, heading " << 45 * heading << ", pose " << static_cast<int>(kind)
                                        << " at " << time << ", head at " << head.y << ", " << head.z;
                                    return;
                                }
                            }
                        }
                    }
            }
    }
    EXPECT_GT(rays, 1000);
}

// Climbing the stairs he turns his back to the eye: at every size the canister stays narrower than
// his shoulders, so his arms show on either side of it, and ends above his knees, so his legs do.
TEST_F(BalonTest, FromBehindHisArmsAndLegsShowBesideTheTank) {
    const engine::MeshData mesh = game::Models::Build(game::ModelKind::BackTank);
    ASSERT_FALSE(mesh.vertices.empty());
    const engine::StickFigurePose standing = engine::StickFigurePose::Evaluate(engine::StickPoseKind::Idle, 0.0f);
    const engine::StickFigurePose climbing = engine::StickFigurePose::Evaluate(engine::StickPoseKind::Climb, 0.0f);
    const float shoulders = std::abs(standing[engine::StickJoint::ShoulderRight].x);
    const float knees = std::max(standing[engine::StickJoint::KneeLeft].y, climbing[engine::StickJoint::KneeLeft].y);
    for (const float scale : {1.0f, game::BalonVisualController::ScaleFor(1000)}) {
        float across = 0.0f, lowest = 1e9f;
        for (const engine::MeshVertex& v : mesh.vertices) {
            const glm::vec3 p = game::BalonVisualController::kStrapPoint + v.position * scale;
            across = std::max(across, std::abs(p.x));
            lowest = std::min(lowest, p.y);
        }
        EXPECT_LT(across, shoulders) << "at scale " << scale << " the tank covers his arms from behind";
        EXPECT_GT(lowest, knees) << "at scale " << scale << " the tank hangs over his knees";
    }
}

}  // namespace
