#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

// Sets only the default that belongs to its type; the other keeps its initial value, and the
// Animator picks between them by type.
AnimatorParameter AnimatorParameter::Bool(std::string name, bool value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = value;
    return p;
}

AnimatorParameter AnimatorParameter::Float(std::string name, float value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = value;
    return p;
}

// The pointer refers into the states vector, so adding or removing states can leave it dangling.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& parameter : parameters)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

namespace {

bool CheckTransition(const AnimatorController& controller, const std::string& context, const std::string& from,
                     const AnimatorTransition& transition) {
    bool ok = true;
    if (!controller.FindState(transition.to)) {
        Log::Warning("{}: transition from \"{}\" goes to unknown state \"{}\"", context, from, transition.to);
        ok = false;
    }
    for (const auto& condition : transition.conditions) {
        const AnimatorParameter* parameter = controller.FindParameter(condition.parameter);
        const bool wantsBool =
            condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
        if (!parameter) {
            Log::Warning("{}: transition \"{}\" -> \"{}\" tests unknown parameter \"{}\"", context, from, transition.to,
                         condition.parameter);
            ok = false;
        } else if (wantsBool != (parameter->type == AnimatorParameterType::Bool)) {
            Log::Warning("{}: transition \"{}\" -> \"{}\" tests parameter \"{}\" as the wrong type", context, from,
                         transition.to, condition.parameter);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool AnimatorController::Validate(const std::string& context) const {
    bool ok = true;
    if (states.empty()) {
        Log::Warning("{}: controller has no states", context);
        return false;
    }
    if (!defaultState.empty() && !FindState(defaultState)) {
        Log::Warning("{}: default state \"{}\" does not exist; starting in \"{}\"", context, defaultState,
                     states.front().name);
        ok = false;
    }
    for (size_t i = 0; i < parameters.size(); ++i)
        for (size_t j = i + 1; j < parameters.size(); ++j)
            if (parameters[i].name == parameters[j].name) {
                Log::Warning("{}: parameter \"{}\" is declared twice", context, parameters[i].name);
                ok = false;
            }
    for (const auto& state : states) {
        if (!(state.clip.length > 0.0f) || !std::isfinite(state.clip.length)) {
            Log::Warning("{}: state \"{}\" has clip length {}; playing it as 1 s", context, state.name,
                         state.clip.length);
            ok = false;
        }
        if (!state.speedParameter.empty()) {
            const AnimatorParameter* parameter = FindParameter(state.speedParameter);
            if (!parameter || parameter->type != AnimatorParameterType::Float) {
                Log::Warning("{}: state \"{}\" speed parameter \"{}\" is not a float parameter", context, state.name,
                             state.speedParameter);
                ok = false;
            }
        }
        for (const auto& event : state.clip.events)
            if (!(event.time >= 0.0f && event.time <= 1.0f)) {
                Log::Warning("{}: event \"{}\" of state \"{}\" is at {}, outside 0..1", context, event.name, state.name,
                             event.time);
                ok = false;
            }
        for (const auto& transition : state.transitions)
            ok = CheckTransition(*this, context, state.name, transition) && ok;
    }
    for (const auto& transition : anyStateTransitions) ok = CheckTransition(*this, context, "any", transition) && ok;
    return ok;
}

}  // namespace engine
