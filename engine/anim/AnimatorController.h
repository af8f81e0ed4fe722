// AnimatorController: the authored state machine an Animator plays (parameters, states, transitions).
// Plain data, built in code by whoever sets up a figure; an Animator takes its own copy.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    bool defaultBool = false;

    static AnimatorParameter Bool(std::string name, bool value = false);
    static AnimatorParameter Float(std::string name, float value = 0.0f);
};

enum class AnimatorConditionMode {
    If,       // bool parameter is true
    IfNot,    // bool parameter is false
    Greater,  // float parameter > threshold
    Less,     // float parameter < threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition also waits until the source state has played this many
    // normalised units since it was entered (1 = one full play of the clip).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Crossfade length in seconds; the Animator reports the outgoing pose and a blend weight.
    float duration = 0.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    // When set, the float parameter of this name multiplies `speed` every update.
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions; never re-enter the state already playing.
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState;  // empty: the first state

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    // Logs one warning per problem (unknown targets, parameters of the wrong type, bad clip lengths);
    // returns true when nothing was found. The Animator tolerates every problem it reports.
    bool Validate(const std::string& context) const;
};

}  // namespace engine
