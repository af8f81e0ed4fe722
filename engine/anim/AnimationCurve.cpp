#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys_.push_back(key);
    Sort();
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float span = k1.time - k0.time;  // > 0: k0.time <= time < k1.time
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // Equal times would divide by zero; with slope 0 the two keys act as a step.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve({Keyframe{time0, value0, slope, slope}, Keyframe{time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve({Keyframe{time0, value0, 0.0f, 0.0f}, Keyframe{time1, value1, 0.0f, 0.0f}});
}

namespace {

std::vector<Keyframe> WithCatmullRom(const std::vector<std::pair<float, float>>& points, bool wrap) {
    std::vector<Keyframe> keys;
    for (const auto& [t, v] : points) keys.push_back(Keyframe{t, v, 0.0f, 0.0f});
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    const size_t n = keys.size();
    if (n < 2) return keys;
    for (size_t i = 0; i < n; ++i) {
        float slope = 0.0f;
        if (wrap) {
            const Keyframe& prev = keys[(i + n - 1) % n];
            const Keyframe& next = keys[(i + 1) % n];
            const float prevTime = i == 0 ? prev.time - 1.0f : prev.time;
            const float nextTime = i == n - 1 ? next.time + 1.0f : next.time;
            if (nextTime > prevTime) slope = (next.value - prev.value) / (nextTime - prevTime);
        } else if (i > 0 && i < n - 1 && keys[i + 1].time > keys[i - 1].time) {
            slope = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    return keys;
}

}  // namespace

AnimationCurve AnimationCurve::SmoothLoop(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys = WithCatmullRom(points, true);
    if (!keys.empty()) {
        // The copy carries the wrapped slope as well as the value, which is what makes the seam
        // smooth.
        Keyframe end = keys.front();
        end.time += 1.0f;
        keys.push_back(end);
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    return AnimationCurve(WithCatmullRom(points, false));
}

}  // namespace engine
