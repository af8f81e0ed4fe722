#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

TweenPath::TweenPath(const glm::vec3& start, const std::vector<glm::vec3>& points, PathKind kind, int resolution)
    : resolution_(std::clamp(resolution, 1, 1000)), end_(start) {
    if (resolution < 1 || resolution > 1000)
        Log::Warning("Tween: path resolution {} read as {}", resolution, resolution_);
    if (kind == PathKind::CubicBezier && (points.empty() || points.size() % 3 != 0)) {
        Log::Warning(
            "Tween: a cubic path needs points in threes (in, anchor, out), got {}; "
            "following straight segments instead",
            points.size());
        kind = PathKind::Linear;
    }
    if (kind == PathKind::Linear) {
        glm::vec3 from = start;
        for (const glm::vec3& p : points) {
            AddLine(from, p);
            from = p;
        }
    } else {
        const size_t anchors = points.size() / 3;
        const glm::vec3& firstIn = points[0];
        const glm::vec3& firstAnchor = points[1];
        if (glm::length(firstAnchor - start) > 1e-5f) AddCurve(start, start, firstIn, firstAnchor);
        for (size_t k = 1; k < anchors; ++k) {
            const glm::vec3& prevAnchor = points[3 * k - 2];
            const glm::vec3& prevOut = points[3 * k - 1];
            AddCurve(prevAnchor, prevOut, points[3 * k], points[3 * k + 1]);
        }
        if (segments_.empty()) AddLine(start, firstAnchor);  // a single anchor on the start
    }
    if (!segments_.empty()) end_ = segments_.back().p3;
}

void TweenPath::AddLine(const glm::vec3& a, const glm::vec3& b) {
    Segment s;
    // Doubling the ends lets At read p0 and the constructor read p3 without asking which kind of
    // segment it is.
    s.p0 = s.p1 = a;
    s.p2 = s.p3 = b;
    s.length = glm::length(b - a);
    length_ += s.length;
    segments_.push_back(std::move(s));
}

void TweenPath::AddCurve(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
    Segment s{p0, p1, p2, p3, true, 0.0f, {}};
    s.table.resize(static_cast<size_t>(resolution_) + 1, 0.0f);
    glm::vec3 prev = p0;
    // Sums straight chords between samples, so the length comes out slightly short on a bend and
    // gets closer as the resolution rises.
    for (int i = 1; i <= resolution_; ++i) {
        const glm::vec3 p = Point(s, static_cast<float>(i) / static_cast<float>(resolution_));
        s.length += glm::length(p - prev);
        s.table[static_cast<size_t>(i)] = s.length;
        prev = p;
    }
    length_ += s.length;
    segments_.push_back(std::move(s));
}

glm::vec3 TweenPath::Point(const Segment& s, float u) {
    if (!s.curved) return s.p0 + (s.p3 - s.p0) * u;
    const float v = 1.0f - u;
    return v * v * v * s.p0 + 3.0f * v * v * u * s.p1 + 3.0f * v * u * u * s.p2 + u * u * u * s.p3;
}

float TweenPath::ParamAt(const Segment& s, float distance) const {
    if (s.length <= 0.0f) return 1.0f;
    if (!s.curved) return std::clamp(distance / s.length, 0.0f, 1.0f);
    // Finds the first sample at or past the distance, then interpolates from the one before. With
    // resolution 2 and table 0, 2, 6, a distance of 3 gives i = 2, frac 0.25 and parameter 0.625.
    const auto it = std::lower_bound(s.table.begin(), s.table.end(), distance);
    if (it == s.table.begin()) return 0.0f;
    if (it == s.table.end()) return 1.0f;
    const size_t i = static_cast<size_t>(it - s.table.begin());
    const float a = s.table[i - 1];
    const float b = s.table[i];
    const float frac = b > a ? (distance - a) / (b - a) : 0.0f;
    return (static_cast<float>(i - 1) + frac) / static_cast<float>(resolution_);
}

glm::vec3 TweenPath::At(float progress, PathSpeed speed) const {
    if (segments_.empty()) return end_;
    // Negated so that NaN also lands on the start.
    if (!(progress > 0.0f)) return segments_.front().p0;
    // Easing may overshoot 1; the object then holds at the end.
    if (progress >= 1.0f) return end_;
    if (speed == PathSpeed::PerSegment || length_ <= 0.0f) {
        // Four segments at progress 0.6 give x = 2.4, so segment 2 at parameter 0.4. The min
        // covers x rounding up to the segment count.
        const float x = progress * static_cast<float>(segments_.size());
        const size_t i = std::min(static_cast<size_t>(x), segments_.size() - 1);
        return Point(segments_[i], x - static_cast<float>(i));
    }
    // With lengths 2 and 6, progress 0.5 is distance 4: the first segment uses up 2 and the second
    // is read at 2. A remainder left by rounding falls through to end_.
    float distance = progress * length_;
    for (const Segment& s : segments_) {
        if (distance <= s.length) return Point(s, ParamAt(s, distance));
        distance -= s.length;
    }
    return end_;
}

}  // namespace engine
