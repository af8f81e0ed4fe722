#include "engine/anim/StickFigurePose.h"

#include "engine/anim/AnimationCurve.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kThigh = 0.47f;
constexpr float kShin = 0.47f;
// Also the default hip height, so straight legs put the feet at y = 0 before any shift.
constexpr float kLegLength = kThigh + kShin;
constexpr float kTorso = 0.55f;
constexpr float kNeckToHead = 0.16f;
constexpr float kUpperArm = 0.30f;
constexpr float kForearm = 0.28f;
constexpr float kShoulderHalfWidth = 0.18f;
constexpr float kHipHalfWidth = 0.10f;
constexpr float kHandleBelowHand = 0.08f;
constexpr float kHandleAboveHand = 0.62f;

// Indices into the two-element arrays in Params and Build; kSide gives the matching sign along x.
constexpr int L = 0;
constexpr int R = 1;
constexpr float kSide[2] = {-1.0f, 1.0f};

// Angles in radians. Arm pitch swings the arm about the shoulder's x axis: 0 hangs down, pi/2 points
// forward, pi straight up. Thigh angle likewise about the hip (positive lifts the knee forward); knee
// and elbow bends fold the lower limb (knees backwards, elbows forwards).
struct Params {
    float hipHeight = kLegLength;
    float lean = 0.0f;  // torso tilt forward
    float armPitch[2] = {0.1f, 0.1f};
    float armBend[2] = {0.2f, 0.2f};
    float armOut[2] = {0.1f, 0.1f};
    float thigh[2] = {0.0f, 0.0f};
    float knee[2] = {0.0f, 0.0f};
    float pickAngle = 0.0f;  // handle relative to the right forearm
    float grounded = 1.0f;   // 1: shift the figure so the lower foot touches y = 0
};

// Mixes each field in a straight line, w = 0 giving a and w = 1 giving b. Angles are not wrapped,
// so both poses must express them in the same turn.
Params Lerp(const Params& a, const Params& b, float w) {
    auto mix = [w](float x, float y) { return x + (y - x) * w; };
    Params p;
    p.hipHeight = mix(a.hipHeight, b.hipHeight);
    p.lean = mix(a.lean, b.lean);
    for (int s = 0; s < 2; ++s) {
        p.armPitch[s] = mix(a.armPitch[s], b.armPitch[s]);
        p.armBend[s] = mix(a.armBend[s], b.armBend[s]);
        p.armOut[s] = mix(a.armOut[s], b.armOut[s]);
        p.thigh[s] = mix(a.thigh[s], b.thigh[s]);
        p.knee[s] = mix(a.knee[s], b.knee[s]);
    }
    p.pickAngle = mix(a.pickAngle, b.pickAngle);
    p.grounded = mix(a.grounded, b.grounded);
    return p;
}

// The result has unit length for any angles, so multiplying by a limb length keeps that length
// exact. side mirrors the outward swing, and a negative out turns the arm towards the middle of
// the body.
glm::vec3 ArmDirection(float pitch, float out, float side) {
    return {side * std::sin(out), -std::cos(out) * std::cos(pitch), std::cos(out) * std::sin(pitch)};
}

glm::vec3 LegDirection(float angle) { return {0.0f, -std::cos(angle), std::sin(angle)}; }

StickFigurePose Build(const Params& p, PickPlacement pick) {
    StickFigurePose pose;
    const glm::vec3 up{0.0f, std::cos(p.lean), std::sin(p.lean)};
    const glm::vec3 forward{0.0f, -std::sin(p.lean), std::cos(p.lean)};
    const glm::vec3 right{1.0f, 0.0f, 0.0f};
    const glm::vec3 hips{0.0f, p.hipHeight, 0.0f};
    const glm::vec3 neck = hips + kTorso * up;
    pose[StickJoint::Hips] = hips;
    pose[StickJoint::Neck] = neck;
    pose[StickJoint::Head] = neck + kNeckToHead * up;

    const glm::vec3 shoulderCentre = neck - 0.05f * up;
    const StickJoint shoulders[2] = {StickJoint::ShoulderLeft, StickJoint::ShoulderRight};
    const StickJoint elbows[2] = {StickJoint::ElbowLeft, StickJoint::ElbowRight};
    const StickJoint hands[2] = {StickJoint::HandLeft, StickJoint::HandRight};
    const StickJoint knees[2] = {StickJoint::KneeLeft, StickJoint::KneeRight};
    const StickJoint feet[2] = {StickJoint::FootLeft, StickJoint::FootRight};
    for (int s = 0; s < 2; ++s) {
        const glm::vec3 shoulder = shoulderCentre + kSide[s] * kShoulderHalfWidth * right;
        const glm::vec3 elbow = shoulder + kUpperArm * ArmDirection(p.armPitch[s], p.armOut[s], kSide[s]);
        pose[shoulders[s]] = shoulder;
        pose[elbows[s]] = elbow;
        pose[hands[s]] = elbow + kForearm * ArmDirection(p.armPitch[s] + p.armBend[s], p.armOut[s], kSide[s]);

        const glm::vec3 hip = hips + kSide[s] * kHipHalfWidth * right;
        const glm::vec3 knee = hip + kThigh * LegDirection(p.thigh[s]);
        pose[knees[s]] = knee;
        pose[feet[s]] = knee + kShin * LegDirection(p.thigh[s] - p.knee[s]);
    }

    if (pick == PickPlacement::Hand) {
        const glm::vec3 handle = ArmDirection(p.armPitch[R] + p.armBend[R] + p.pickAngle, p.armOut[R], kSide[R]);
        pose[StickJoint::PickGrip] = pose[StickJoint::HandRight] - kHandleBelowHand * handle;
        pose[StickJoint::PickTip] = pose[StickJoint::HandRight] + kHandleAboveHand * handle;
    } else {
        pose[StickJoint::PickGrip] = hips + 0.2f * right + 0.05f * up - 0.15f * forward;
        pose[StickJoint::PickTip] = neck - 0.25f * right + 0.25f * up - 0.15f * forward;
    }

    const float lowestFoot = std::min(pose[StickJoint::FootLeft].y, pose[StickJoint::FootRight].y);
    const float shift = -lowestFoot * p.grounded;
    for (auto& joint : pose.joints) joint.y += shift;
    return pose;
}

float Wrap01(float t) {
    if (!std::isfinite(t)) return 0.0f;
    // Floor rather than truncation, so negative times wrap too: -0.25 becomes 0.75 and 2.25
    // becomes 0.25.
    return t - std::floor(t);
}

Params IdleParams(float t) {
    const float phase = kTwoPi * t;
    // Rises from 0 at t = 0 to 1 at t = 0.5 and returns, with no slope at either end, so the loop
    // has no visible seam.
    const float breathe = 0.5f - 0.5f * std::cos(phase);
    Params p;
    p.lean = 0.03f + 0.02f * breathe;
    const float crouch = 0.05f + 0.03f * breathe;
    for (int s = 0; s < 2; ++s) {
        p.thigh[s] = crouch;
        // Twice the thigh angle tilts the shin back as far as the thigh tilts forward. With equal
        // limb lengths the foot stays directly under the hip while the body sinks.
        p.knee[s] = 2.0f * crouch;
    }
    p.armPitch[L] = 0.1f + 0.05f * breathe;
    p.armBend[L] = 0.2f;
    p.armOut[L] = 0.12f;
    p.armPitch[R] = 0.35f + 0.03f * breathe;
    p.armBend[R] = 0.5f;
    p.armOut[R] = 0.1f;
    p.pickAngle = -0.5f;
    return p;
}

Params RunParams(float t) {
    const float phase = kTwoPi * t;
    Params p;
    p.lean = 0.2f;
    for (int s = 0; s < 2; ++s) {
        // The right leg runs half a cycle behind the left; the left foot plants at t = 0.25.
        const float legPhase = phase + (s == R ? kPi : 0.0f);
        const float passing = 0.5f + 0.5f * std::cos(legPhase);  // 1 when the leg swings under the hip
        p.thigh[s] = 0.55f * std::sin(legPhase);
        // Squaring keeps the leg fairly straight except near the passing point. For the left leg
        // the bend is 1.15 at t = 0, 0.475 at t = 0.25 and 0.25 at t = 0.5.
        p.knee[s] = 0.25f + 0.9f * passing * passing;
        // Arms swing against the legs.
        p.armPitch[s] = -0.5f * std::sin(legPhase) + 0.1f;
        p.armBend[s] = 1.3f;
        p.armOut[s] = 0.1f;
    }
    p.pickAngle = -1.2f;
    return p;
}

Params AttackParams(float t) {
    // Wind up over the head, strike forward and down at kAttackStrikeTime, recover to the rest pose.
    static const AnimationCurve pitch = AnimationCurve::SmoothLoop(
        {{0.0f, 0.6f}, {0.3f, kPi + 0.5f}, {0.42f, 2.6f}, {0.5f, 1.2f}, {0.6f, 0.95f}, {0.8f, 0.6f}});
    // The curves are static, so they are built on the first call and then only read. They cover
    // times 0 to 1 and hold their ends beyond that, so t must arrive already wrapped.
    static const AnimationCurve bend =
        AnimationCurve::SmoothLoop({{0.0f, 0.4f}, {0.3f, 0.9f}, {0.5f, 0.1f}, {0.8f, 0.4f}});
    static const AnimationCurve handle =
        AnimationCurve::SmoothLoop({{0.0f, -0.3f}, {0.3f, -0.1f}, {0.5f, -0.45f}, {0.8f, -0.3f}});
    static const AnimationCurve crouch =
        AnimationCurve::SmoothLoop({{0.0f, 0.06f}, {0.3f, 0.04f}, {0.5f, 0.2f}, {0.7f, 0.1f}});
    static const AnimationCurve lean =
        AnimationCurve::SmoothLoop({{0.0f, 0.05f}, {0.3f, -0.1f}, {0.5f, 0.35f}, {0.8f, 0.1f}});
    Params p;
    // One crouch value drives both legs, so they sink together while the constant offsets keep the
    // feet apart. At c = 0.2 the left thigh is at 0.35 and the right at 0.1.
    const float c = crouch.Evaluate(t);
    p.lean = lean.Evaluate(t);
    // Staggered stance: left foot ahead, right foot back.
    p.thigh[L] = c + 0.15f;
    p.knee[L] = 2.0f * c + 0.1f;
    p.thigh[R] = c - 0.1f;
    p.knee[R] = 2.0f * c;
    p.armPitch[R] = pitch.Evaluate(t);
    p.armBend[R] = bend.Evaluate(t);
    p.armOut[R] = 0.05f;
    // Both hands on the handle: the left arm follows, angled in towards the right hand.
    p.armPitch[L] = 0.9f * p.armPitch[R];
    // Derived from the right arm, so this must follow the evaluation of the right arm's curves.
    p.armBend[L] = p.armBend[R] + 0.1f;
    p.armOut[L] = -0.2f;
    p.pickAngle = handle.Evaluate(t);
    return p;
}

Params ClimbParams(float t) {
    const float phase = kTwoPi * t;
    Params p;
    p.lean = 0.05f;
    p.grounded = 0.0f;  // hanging on the ladder; the body's own transform carries it up
    for (int s = 0; s < 2; ++s) {
        const float legPhase = phase + (s == R ? kPi : 0.0f);
        // Thigh and knee peak together, so a foot is drawn up with its knee folded. The thigh
        // ranges over 0.25..1.15 and the knee over 0.8..1.8, which never straightens the leg.
        p.thigh[s] = 0.7f + 0.45f * std::sin(legPhase);
        p.knee[s] = 1.3f + 0.5f * std::sin(legPhase);
        // The hand on the same side reaches up while that foot is down.
        p.armPitch[s] = 2.7f - 0.3f * std::sin(legPhase);
        p.armBend[s] = 0.4f + 0.2f * std::sin(legPhase);
        p.armOut[s] = 0.15f;
    }
    p.pickAngle = 0.0f;
    return p;
}

Params ClimbToGroundParams(float t) {
    // Clamped rather than wrapped because this move plays once. Wrapping would turn t = 1 into 0
    // and throw the figure back onto the ladder.
    t = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f);
    // Smoothstep: it starts and ends with zero slope, so t = 0.25 gives only 0.15625.
    const float w = t * t * (3.0f - 2.0f * t);
    // The blend also takes grounded from 0 to 1, so the foot correction fades in instead of
    // snapping the figure to the floor.
    Params p = Lerp(ClimbParams(0.0f), IdleParams(0.0f), w);
    // Step up over the edge: the knees lift in the middle of the move and settle at the end.
    const float lift = std::sin(kPi * t);
    // The lift is zero at both ends, so the move begins exactly in the first climb pose and ends
    // in the first idle pose. Halfway it adds 0.5 to the thighs and 0.8 to the knees.
    for (int s = 0; s < 2; ++s) {
        p.thigh[s] += 0.5f * lift;
        p.knee[s] += 0.8f * lift;
    }
    return p;
}

}  // namespace

StickFigurePose StickFigurePose::Evaluate(StickPoseKind kind, float normalizedTime, PickPlacement pick) {
    switch (kind) {
        case StickPoseKind::Idle: return Build(IdleParams(Wrap01(normalizedTime)), pick);
        case StickPoseKind::Run: return Build(RunParams(Wrap01(normalizedTime)), pick);
        case StickPoseKind::AttackSwing: return Build(AttackParams(Wrap01(normalizedTime)), pick);
        case StickPoseKind::Climb: return Build(ClimbParams(Wrap01(normalizedTime)), pick);
        case StickPoseKind::ClimbToGround: return Build(ClimbToGroundParams(normalizedTime), pick);
    }
    return Build(IdleParams(0.0f), pick);
}

StickFigurePose StickFigurePose::Blend(const StickFigurePose& from, const StickFigurePose& to, float weight) {
    const float w = std::clamp(std::isfinite(weight) ? weight : 1.0f, 0.0f, 1.0f);
    StickFigurePose pose;
    for (int i = 0; i < kJointCount; ++i) pose.joints[i] = from.joints[i] + (to.joints[i] - from.joints[i]) * w;
    return pose;
}

const std::vector<std::pair<StickJoint, StickJoint>>& StickFigurePose::Bones() {
    using J = StickJoint;
    // Built once and shared, so the returned reference stays valid between calls.
    static const std::vector<std::pair<StickJoint, StickJoint>> bones = {
        {J::Neck, J::Head},
        {J::Neck, J::Hips},
        {J::ShoulderLeft, J::ShoulderRight},
        {J::ShoulderLeft, J::ElbowLeft},
        {J::ElbowLeft, J::HandLeft},
        {J::ShoulderRight, J::ElbowRight},
        {J::ElbowRight, J::HandRight},
        {J::Hips, J::KneeLeft},
        {J::KneeLeft, J::FootLeft},
        {J::Hips, J::KneeRight},
        {J::KneeRight, J::FootRight},
        {J::PickGrip, J::PickTip},
    };
    return bones;
}

}  // namespace engine
