// Animator: plays an AnimatorController: named bool/float parameters, the current state, clip time and
// clip events. Owned by the figure that shows it; its owner calls Update(dt) once per frame.
#pragma once

#include "engine/anim/AnimatorController.h"

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Animator {
public:
    using EventHandler = std::function<void(const std::string& eventName)>;

    Animator();
    // `context` prefixes every warning, e.g. the owning object's name.
    explicit Animator(AnimatorController controller, std::string context = "Animator");

    // Unknown names (or the wrong type) log one warning per name and are ignored; getters then return
    // false / 0.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Per frame: take at most one transition whose conditions hold, then advance the current state by
    // dt x state speed x speed parameter and fire the clip events crossed on the way, in play order.
    void Update(float dt);
    // Jumps straight into a state (no crossfade) at the given normalised time.
    void Play(const std::string& state, float normalizedTime = 0.0f);

    const std::string& CurrentState() const;
    bool IsInState(const std::string& name) const { return CurrentState() == name; }
    // Position inside the current play of the clip, 0..1 (a loop wraps, a one-shot clip stops at 0 or 1).
    float NormalizedTime() const;
    // Unwrapped position: 2.25 is a quarter into the third loop.
    double TotalNormalizedTime() const { return current_.position; }
    // Normalised units played since the state was entered, whatever the direction (what exit times test).
    double StateProgress() const { return current_.progress; }
    float CurrentSpeed() const;

    // While a crossfade runs: the outgoing state, its clip position and the weight of the current state
    // (0 = all outgoing, 1 = all current). Without a crossfade PreviousState is empty and the weight 1.
    const std::string& PreviousState() const;
    float PreviousNormalizedTime() const;
    float BlendWeight() const;

    // Handlers are called at the end of the update that crossed the event: per event, every catch-all
    // handler in subscription order, then the handlers for that name. The returned id removes it again.
    int OnEvent(EventHandler handler);
    int OnEvent(const std::string& eventName, std::function<void()> handler);
    void RemoveHandler(int id);

private:
    struct Playback {
        int state = -1;
        double position = 0.0;
        double progress = 0.0;
        bool fresh = true;  // nothing played yet: an event right at the start position still fires
    };
    struct NamedHandler {
        int id;
        std::string name;
        std::function<void()> handler;
    };

    int ParameterIndex(const std::string& name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool TryTransition(const std::vector<AnimatorTransition>& transitions, bool anyState);
    void Enter(int state, float crossfade, float normalizedTime, bool fromStart);
    float EffectiveSpeed(int state) const;
    float ClipLength(int state) const;
    void Advance(Playback& playback, double delta, std::vector<const std::string*>* events);
    static float Wrap(const Playback& playback, bool loop);
    void WarnOnce(const std::string& key, const std::string& text) const;

    AnimatorController controller_;
    std::string context_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::vector<float> values_;  // bools stored as 0/1
    Playback current_;
    Playback previous_;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    std::vector<std::pair<int, EventHandler>> handlers_;
    std::vector<NamedHandler> namedHandlers_;
    int nextHandlerId_ = 1;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
