// StickFigurePose: joint positions of the procedural stick-figure miner for one animation state at one
// normalised time. A plain value, computed on demand by whoever draws the figure (no state kept).
#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <utility>
#include <vector>

namespace engine {

enum class StickJoint {
    Head,  // centre of the head circle (radius StickFigurePose::kHeadRadius)
    Neck,
    Hips,
    ShoulderLeft,
    ShoulderRight,
    ElbowLeft,
    ElbowRight,
    HandLeft,
    HandRight,
    KneeLeft,
    KneeRight,
    FootLeft,
    FootRight,
    PickGrip,  // butt of the handle, just below the right hand
    PickTip,   // end of the handle where the pick's head sits
    Count
};

enum class StickPoseKind { Idle, Run, AttackSwing, Climb, ClimbToGround };

// Where the pick is drawn: in the right hand, or strapped diagonally across the back.
enum class PickPlacement { Hand, Back };

class StickFigurePose {
public:
    static constexpr int kJointCount = static_cast<int>(StickJoint::Count);
    static constexpr float kHeight = 1.8f;
    static constexpr float kHeadRadius = 0.15f;
    // Moments of the cycles that clips hang their events on: the feet plant in the run, the pick
    // lands in the swing and the swing has recovered.
    static constexpr float kRunFootfallLeft = 0.25f;
    static constexpr float kRunFootfallRight = 0.75f;
    static constexpr float kAttackStrikeTime = 0.5f;
    static constexpr float kAttackRecoveredTime = 0.8f;

    // Local frame of the figure: x right, y up, +z forward, feet on y = 0 when standing. Every kind but
    // ClimbToGround loops over 0..1 (times outside wrap); ClimbToGround runs once from the climbing pose
    // to the idle pose (times clamp).
    static StickFigurePose Evaluate(StickPoseKind kind, float normalizedTime, PickPlacement pick = PickPlacement::Hand);
    // Joint-wise mix for crossfades: weight 0 gives `from`, 1 gives `to`.
    static StickFigurePose Blend(const StickFigurePose& from, const StickFigurePose& to, float weight);
    static bool Loops(StickPoseKind kind) { return kind != StickPoseKind::ClimbToGround; }

    // Joint pairs to draw as lines (the head is drawn as a circle around StickJoint::Head as well).
    static const std::vector<std::pair<StickJoint, StickJoint>>& Bones();

    const glm::vec3& operator[](StickJoint joint) const { return joints[static_cast<int>(joint)]; }
    glm::vec3& operator[](StickJoint joint) { return joints[static_cast<int>(joint)]; }

    std::array<glm::vec3, kJointCount> joints{};
};

}  // namespace engine
