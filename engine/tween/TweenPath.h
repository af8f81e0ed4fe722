// TweenPath: the curve a path tween follows, a polyline or a chain of cubic Bézier segments,
// measured by arc length so a progress can be read at constant speed. Built by PathTween when it
// starts, from the object's position at that moment; plain value, no ownership.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class PathKind {
    // Straight segments: start, then every point in order.
    Linear,
    // Points come in threes: (in-handle, anchor, out-handle). The curve runs from the start through
    // every anchor; segment k goes anchor[k-1] -> out[k-1] -> in[k] -> anchor[k]. When the start is
    // not on the first anchor, a lead-in segment start -> start -> in[0] -> anchor[0] comes first.
    CubicBezier,
};

enum class PathSpeed {
    Constant,    // equal distance in equal (eased) time over the whole path
    PerSegment,  // every segment takes an equal share of the time, its curve parameter read directly
};

struct PathOptions {
    PathKind kind = PathKind::Linear;
    PathSpeed speed = PathSpeed::Constant;
    int resolution = 10;  // samples per curved segment for the length table
    bool local = false;   // points and motion in the parent's space
};

class TweenPath {
public:
    TweenPath() = default;
    // Bad point lists log one warning and fall back to straight segments through the points.
    TweenPath(const glm::vec3& start, const std::vector<glm::vec3>& points, PathKind kind, int resolution);

    // Point at progress 0..1 (clamped).
    glm::vec3 At(float progress, PathSpeed speed) const;
    float Length() const { return length_; }
    size_t SegmentCount() const { return segments_.size(); }
    glm::vec3 End() const { return end_; }

private:
    struct Segment {
        glm::vec3 p0, p1, p2, p3;
        bool curved = false;
        float length = 0.0f;
        std::vector<float> table;  // arc length at u = i / resolution, curved segments only
    };

    void AddLine(const glm::vec3& a, const glm::vec3& b);
    void AddCurve(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);
    static glm::vec3 Point(const Segment& s, float u);
    // Curve parameter at a distance along one segment.
    float ParamAt(const Segment& s, float distance) const;

    std::vector<Segment> segments_;
    int resolution_ = 10;
    float length_ = 0.0f;
    glm::vec3 end_{0.0f};
};

}  // namespace engine
