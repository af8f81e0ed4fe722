#include "engine/anim/StickFigurePose.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The general tests loop over this list, so a new kind gets their coverage only once it is added
// here.
constexpr StickPoseKind kAllKinds[] = {StickPoseKind::Idle, StickPoseKind::Run, StickPoseKind::AttackSwing,
                                       StickPoseKind::Climb, StickPoseKind::ClimbToGround};

// Returns the largest gap between matching joints, so a small result means that the whole poses
// agree. A NaN distance would be passed over by std::max, which is one reason finiteness has its
// own test.
float MaxJointDistance(const StickFigurePose& a, const StickFigurePose& b) {
    float worst = 0.0f;
    for (int i = 0; i < StickFigurePose::kJointCount; ++i)
        worst = std::max(worst, glm::distance(a.joints[i], b.joints[i]));
    return worst;
}

TEST(StickFigurePose, JointsAreFiniteEverywhere) {
    // Covers negative times, times past one cycle, a very large value, NaN and infinity, since a
    // caller's clock could supply them.
    const float times[] = {-0.3f,
                           0.0f,
                           0.13f,
                           0.5f,
                           0.77f,
                           1.0f,
                           1.7f,
                           1e6f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (StickPoseKind kind : kAllKinds)
        for (PickPlacement pick : {PickPlacement::Hand, PickPlacement::Back})
            for (float t : times) {
                const StickFigurePose pose = StickFigurePose::Evaluate(kind, t, pick);
                for (const glm::vec3& joint : pose.joints)
                    ASSERT_TRUE(std::isfinite(joint.x) && std::isfinite(joint.y) && std::isfinite(joint.z))
                        << "kind " << static_cast<int>(kind) << " t " << t;
            }
}

TEST(StickFigurePose, LimbsKeepTheirLengthsAndStandingPosesTouchTheGround) {
    const StickFigurePose reference = StickFigurePose::Evaluate(StickPoseKind::Idle, 0.0f);
    const float headTop = reference[StickJoint::Head].y + StickFigurePose::kHeadRadius;
    EXPECT_NEAR(headTop, StickFigurePose::kHeight, 0.05f);
    for (StickPoseKind kind : kAllKinds)
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const StickFigurePose pose = StickFigurePose::Evaluate(kind, t);
            for (const auto& [a, b] : StickFigurePose::Bones())
                ASSERT_NEAR(glm::distance(pose[a], pose[b]), glm::distance(reference[a], reference[b]), 1e-4f)
                    << "bone " << static_cast<int>(a) << "-" << static_cast<int>(b) << " kind "
                    << static_cast<int>(kind) << " t " << t;
            if (kind == StickPoseKind::Idle || kind == StickPoseKind::Run || kind == StickPoseKind::AttackSwing) {
                ASSERT_NEAR(std::min(pose[StickJoint::FootLeft].y, pose[StickJoint::FootRight].y), 0.0f, 1e-4f);
            }
        }
}

TEST(StickFigurePose, LoopsSeamlesslyAndMovesSmoothly) {
    for (StickPoseKind kind : kAllKinds) {
        if (StickFigurePose::Loops(kind)) {
            EXPECT_LT(MaxJointDistance(StickFigurePose::Evaluate(kind, 0.0f), StickFigurePose::Evaluate(kind, 1.0f)),
                      1e-4f);
        }
        for (float t = 0.0f; t < 1.0f; t += 0.002f)
            ASSERT_LT(MaxJointDistance(StickFigurePose::Evaluate(kind, t), StickFigurePose::Evaluate(kind, t + 0.002f)),
                      0.1f)
                << "kind " << static_cast<int>(kind) << " t " << t;
    }
    // The climb-out starts where the climb left off and ends in the idle pose.
    EXPECT_LT(MaxJointDistance(StickFigurePose::Evaluate(StickPoseKind::ClimbToGround, 0.0f),
                               StickFigurePose::Evaluate(StickPoseKind::Climb, 0.0f)),
              1e-4f);
    EXPECT_LT(MaxJointDistance(StickFigurePose::Evaluate(StickPoseKind::ClimbToGround, 1.0f),
                               StickFigurePose::Evaluate(StickPoseKind::Idle, 0.0f)),
              1e-4f);
}

TEST(StickFigurePose, SwingRaisesThePickOverheadAndStrikesForward) {
    float lowest = 10.0f;
    float highest = -10.0f;
    float travel = 0.0f;
    for (float t = 0.0f; t < 1.0f; t += 0.05f) {
        const glm::vec3 hand = StickFigurePose::Evaluate(StickPoseKind::AttackSwing, t)[StickJoint::HandRight];
        lowest = std::min(lowest, hand.y);
        highest = std::max(highest, hand.y);
        travel = std::max(travel, glm::distance(hand, StickFigurePose::Evaluate(StickPoseKind::AttackSwing,
                                                                                0.0f)[StickJoint::HandRight]));
    }
    EXPECT_GT(highest - lowest, 0.5f);
    EXPECT_GT(travel, 0.5f);

    const StickFigurePose windUp = StickFigurePose::Evaluate(StickPoseKind::AttackSwing, 0.3f);
    EXPECT_GT(windUp[StickJoint::PickTip].y, windUp[StickJoint::Head].y);
    const StickFigurePose strike =
        StickFigurePose::Evaluate(StickPoseKind::AttackSwing, StickFigurePose::kAttackStrikeTime);
    EXPECT_GT(strike[StickJoint::PickTip].z, 0.6f);
    EXPECT_LT(strike[StickJoint::PickTip].y, strike[StickJoint::Neck].y);
    // The pick is in the right hand.
    EXPECT_LT(glm::distance(strike[StickJoint::PickGrip], strike[StickJoint::HandRight]), 0.1f);
}

TEST(StickFigurePose, RunFootfallsPutTheNamedFootAhead) {
    const StickFigurePose left = StickFigurePose::Evaluate(StickPoseKind::Run, StickFigurePose::kRunFootfallLeft);
    EXPECT_GT(left[StickJoint::FootLeft].z, left[StickJoint::FootRight].z + 0.3f);
    const StickFigurePose right = StickFigurePose::Evaluate(StickPoseKind::Run, StickFigurePose::kRunFootfallRight);
    EXPECT_GT(right[StickJoint::FootRight].z, right[StickJoint::FootLeft].z + 0.3f);
}

TEST(StickFigurePose, PickOnTheBackSitsBehindTheTorsoAndBlendMixes) {
    const StickFigurePose back = StickFigurePose::Evaluate(StickPoseKind::Run, 0.4f, PickPlacement::Back);
    EXPECT_LT(back[StickJoint::PickGrip].z, back[StickJoint::Hips].z);
    EXPECT_GT(back[StickJoint::PickTip].y, back[StickJoint::Neck].y);

    const StickFigurePose a = StickFigurePose::Evaluate(StickPoseKind::Idle, 0.0f);
    const StickFigurePose b = StickFigurePose::Evaluate(StickPoseKind::Climb, 0.5f);
    const StickFigurePose mid = StickFigurePose::Blend(a, b, 0.5f);
    EXPECT_LT(glm::distance(mid[StickJoint::HandLeft], 0.5f * (a[StickJoint::HandLeft] + b[StickJoint::HandLeft])),
              1e-5f);
    EXPECT_LT(MaxJointDistance(StickFigurePose::Blend(a, b, 0.0f), a), 1e-6f);
}

}  // namespace
}  // namespace engine
