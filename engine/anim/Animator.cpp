#include "engine/anim/Animator.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// CurrentState and PreviousState return references, so they need a string that outlives the call
// when there is no state.
const std::string kEmpty;
// A frame hitch on a very short clip must not stall the game firing millions of events.
constexpr double kMaxLoopsPerUpdate = 1000.0;

}  // namespace

Animator::Animator() = default;

Animator::Animator(AnimatorController controller, std::string context)
    : controller_(std::move(controller)), context_(std::move(context)) {
    controller_.Validate(context_);
    for (const auto& parameter : controller_.parameters) {
        if (parameterIndex_.count(parameter.name)) continue;
        parameterIndex_[parameter.name] = static_cast<int>(values_.size());
        values_.push_back(parameter.type == AnimatorParameterType::Bool ? (parameter.defaultBool ? 1.0f : 0.0f)
                                                                        : parameter.defaultFloat);
    }
    for (auto& state : controller_.states) {
        auto& events = state.clip.events;
        for (auto& event : events) event.time = std::clamp(std::isfinite(event.time) ? event.time : 0.0f, 0.0f, 1.0f);
        std::stable_sort(events.begin(), events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (controller_.states.empty()) return;
    int start = 0;
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == controller_.defaultState) start = static_cast<int>(i);
    Enter(start, 0.0f, 0.0f, true);
}

// The insert succeeds only the first time a key is seen, so a call repeated every frame logs once.
// The set is mutable because const getters warn too.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    if (warned_.insert(key).second) Log::Warning("{}: {}", context_, text);
}

int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type) const {
    const auto it = parameterIndex_.find(name);
    if (it == parameterIndex_.end()) {
        WarnOnce("unknown:" + name, fmt::format("unknown parameter \"{}\" ignored", name));
        return -1;
    }
    const AnimatorParameter* parameter = controller_.FindParameter(name);
    if (parameter->type != type) {
        WarnOnce("type:" + name, fmt::format("parameter \"{}\" is a {}, not a {}; ignored", name,
                                             parameter->type == AnimatorParameterType::Bool ? "bool" : "float",
                                             type == AnimatorParameterType::Bool ? "bool" : "float"));
        return -1;
    }
    return it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    const int index = ParameterIndex(name, AnimatorParameterType::Bool);
    if (index >= 0) values_[index] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const int index = ParameterIndex(name, AnimatorParameterType::Bool);
    return index >= 0 && values_[index] != 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
    const int index = ParameterIndex(name, AnimatorParameterType::Float);
    if (index < 0) return;
    // The old value is kept. A NaN or infinity used as a speed parameter would otherwise spread
    // into the clip position and stay there.
    if (!std::isfinite(value)) {
        WarnOnce("nan:" + name, fmt::format("non-finite value for \"{}\" ignored", name));
        return;
    }
    values_[index] = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int index = ParameterIndex(name, AnimatorParameterType::Float);
    return index >= 0 ? values_[index] : 0.0f;
}

bool Animator::HasParameter(const std::string& name) const { return parameterIndex_.count(name) != 0; }

// The result is always positive and finite, because Update divides by it. The fallback of 1 second
// is the one Validate announces.
float Animator::ClipLength(int state) const {
    const float length = controller_.states[state].clip.length;
    return length > 0.0f && std::isfinite(length) ? length : 1.0f;
}

float Animator::EffectiveSpeed(int state) const {
    const AnimatorState& s = controller_.states[state];
    float speed = s.speed;
    // A missing or non-float parameter leaves the state's own speed in force. The map is searched
    // directly rather than through ParameterIndex, as Validate has already reported the problem.
    // Speed 2 with a parameter of 0.5 gives 1; a negative product plays the clip backwards.
    if (!s.speedParameter.empty()) {
        const auto it = parameterIndex_.find(s.speedParameter);
        if (it != parameterIndex_.end() &&
            controller_.FindParameter(s.speedParameter)->type == AnimatorParameterType::Float)
            speed *= values_[it->second];
    }
    return speed;
}

float Animator::CurrentSpeed() const { return current_.state >= 0 ? EffectiveSpeed(current_.state) : 0.0f; }

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const auto& condition : transition.conditions) {
        const auto it = parameterIndex_.find(condition.parameter);
        if (it == parameterIndex_.end()) return false;  // reported by Validate
        const float value = values_[it->second];
        const bool isBool = controller_.FindParameter(condition.parameter)->type == AnimatorParameterType::Bool;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                if (!isBool || value == 0.0f) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (!isBool || value != 0.0f) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (isBool || !(value > condition.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (isBool || !(value < condition.threshold)) return false;
                break;
        }
    }
    return true;
}

// List order is priority: the first transition that passes every test is entered and the rest are
// not looked at. Those with an unknown target are skipped.
bool Animator::TryTransition(const std::vector<AnimatorTransition>& transitions, bool anyState) {
    for (const auto& transition : transitions) {
        int target = -1;
        for (size_t i = 0; i < controller_.states.size(); ++i)
            if (controller_.states[i].name == transition.to) target = static_cast<int>(i);
        if (target < 0) continue;
        // Without this, an any-state condition that stays true would restart its own target on
        // every update. A state's own transition may still name itself and restart it.
        if (anyState && target == current_.state) continue;
        // Progress counts distance played in either direction and is not wrapped, so an exit time
        // of 2.5 waits for two and a half plays of a loop.
        if (transition.hasExitTime && current_.progress < transition.exitTime) continue;
        if (!ConditionsHold(transition)) continue;
        Enter(target, transition.duration, 0.0f, true);
        return true;
    }
    return false;
}

void Animator::Enter(int state, float crossfade, float normalizedTime, bool fromStart) {
    // The outgoing playback must be saved before current_ is overwritten. Only one is kept, so a
    // crossfade that interrupts another drops the older outgoing state.
    if (crossfade > 0.0f && current_.state >= 0) {
        previous_ = current_;
        blendElapsed_ = 0.0f;
        blendDuration_ = crossfade;
    } else {
        // An immediate entry also ends any crossfade still running.
        previous_ = Playback{};
    }
    // The reset returns progress to 0 and sets fresh, so exit times and the event at the start
    // position begin anew.
    current_ = Playback{};
    current_.state = state;
    // A state entered while its speed is negative plays backwards from the end of the clip.
    current_.position = fromStart ? (EffectiveSpeed(state) < 0.0f ? 1.0 : 0.0) : normalizedTime;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == state) {
            const float start = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
            Enter(static_cast<int>(i), 0.0f, controller_.states[i].clip.loop ? start : std::clamp(start, 0.0f, 1.0f),
                  false);
            return;
        }
    WarnOnce("play:" + state, fmt::format("Play: unknown state \"{}\" ignored", state));
}

void Animator::Advance(Playback& playback, double delta, std::vector<const std::string*>* events) {
    const AnimatorState& state = controller_.states[playback.state];
    const bool loop = state.clip.loop;
    double a = playback.position;
    double b = a + delta;
    if (!loop) b = std::clamp(b, 0.0, 1.0);
    if (b == a) return;
    playback.progress += std::abs(b - a);
    playback.position = b;
    const bool fresh = playback.fresh;
    playback.fresh = false;
    if (!events || state.clip.events.empty()) return;

    if (loop && std::abs(std::floor(b) - std::floor(a)) > kMaxLoopsPerUpdate) {
        WarnOnce("loops:" + state.name,
                 fmt::format("state \"{}\" crossed more than {} loops in one update; older events dropped", state.name,
                             kMaxLoopsPerUpdate));
        a = b > a ? b - kMaxLoopsPerUpdate : b + kMaxLoopsPerUpdate;
    }
    const auto& clipEvents = state.clip.events;
    if (b > a) {
        const double kLast = loop ? std::floor(b) : 0.0;
        for (double k = loop ? std::floor(a) : 0.0; k <= kLast; k += 1.0)
            for (const auto& event : clipEvents) {
                const double p = k + event.time;
                if ((p > a || (fresh && p == a)) && p <= b) events->push_back(&event.name);
            }
    } else {
        const double kLast = loop ? std::floor(b) : 0.0;
        for (double k = loop ? std::floor(a) : 0.0; k >= kLast; k -= 1.0)
            for (auto it = clipEvents.rbegin(); it != clipEvents.rend(); ++it) {
                const double p = k + it->time;
                if ((p < a || (fresh && p == a)) && p >= b) events->push_back(&it->name);
            }
    }
}

void Animator::Update(float dt) {
    if (current_.state < 0) return;
    if (!(dt >= 0.0f) || !std::isfinite(dt)) {
        WarnOnce("dt", fmt::format("Update with bad time step {} ignored", dt));
        return;
    }
    if (!TryTransition(controller_.anyStateTransitions, true))
        TryTransition(controller_.states[current_.state].transitions, false);

    std::vector<const std::string*> events;
    Advance(current_, static_cast<double>(dt) * EffectiveSpeed(current_.state) / ClipLength(current_.state), &events);
    if (previous_.state >= 0) {
        Advance(previous_, static_cast<double>(dt) * EffectiveSpeed(previous_.state) / ClipLength(previous_.state),
                nullptr);
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) previous_ = Playback{};
    }
    if (events.empty()) return;

    // Copies, so a handler may subscribe or unsubscribe without disturbing this dispatch.
    const auto handlers = handlers_;
    const auto namedHandlers = namedHandlers_;
    for (const std::string* name : events) {
        for (const auto& [id, handler] : handlers) handler(*name);
        for (const auto& named : namedHandlers)
            if (named.name == *name) named.handler();
    }
}

float Animator::Wrap(const Playback& playback, bool loop) {
    // Subtracting the floor also suits backward play: -0.25 becomes 0.75. A loop at exactly 1
    // reads as 0.
    if (loop) return static_cast<float>(playback.position - std::floor(playback.position));
    return static_cast<float>(std::clamp(playback.position, 0.0, 1.0));
}

const std::string& Animator::CurrentState() const {
    return current_.state >= 0 ? controller_.states[current_.state].name : kEmpty;
}

float Animator::NormalizedTime() const {
    return current_.state >= 0 ? Wrap(current_, controller_.states[current_.state].clip.loop) : 0.0f;
}

const std::string& Animator::PreviousState() const {
    return previous_.state >= 0 ? controller_.states[previous_.state].name : kEmpty;
}

float Animator::PreviousNormalizedTime() const {
    return previous_.state >= 0 ? Wrap(previous_, controller_.states[previous_.state].clip.loop) : 0.0f;
}

float Animator::BlendWeight() const {
    // The second test keeps the division below away from zero.
    if (previous_.state < 0 || blendDuration_ <= 0.0f) return 1.0f;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

int Animator::OnEvent(EventHandler handler) {
    // Both kinds of handler draw from one counter, so an id is unique across the two lists and
    // RemoveHandler can search both.
    const int id = nextHandlerId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

int Animator::OnEvent(const std::string& eventName, std::function<void()> handler) {
    const int id = nextHandlerId_++;
    namedHandlers_.push_back(NamedHandler{id, eventName, std::move(handler)});
    return id;
}

void Animator::RemoveHandler(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    std::erase_if(namedHandlers_, [id](const NamedHandler& entry) { return entry.id == id; });
}

}  // namespace engine
