// AnimationCurve: a value over time through keyframes with in/out tangents (cubic Hermite segments).
// Plain value owned by whoever animates with it; Evaluate may be called any time, from any thread.
#pragma once

#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }

    // Hermite between the keys around `time`; before the first / after the last key the end value
    // holds. One key: that value everywhere. No keys: 0.
    float Evaluate(float time) const;

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
    // Through (time, value) points over one cycle [0, 1): the point at 0 is repeated at 1 and slopes
    // wrap around, so the curve and its slope match where a looping clip restarts.
    static AnimationCurve SmoothLoop(const std::vector<std::pair<float, float>>& points);
    // Through (time, value) points with Catmull-Rom slopes inside and flat ends.
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
