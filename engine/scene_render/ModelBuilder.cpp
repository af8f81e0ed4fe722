#include "engine/scene_render/ModelBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void ModelBuilder::Push(const glm::mat4& frame) {
    frames_.push_back(current_);
    // The new frame goes on the right, so it is read in the coordinates of the frame around it.
    current_ = current_ * frame;
}

void ModelBuilder::Pop() {
    // A Pop without a matching Push leaves the current frame as it is.
    if (frames_.empty()) return;
    current_ = frames_.back();
    frames_.pop_back();
}

glm::vec3 ModelBuilder::Place(const glm::vec3& p) const { return glm::vec3(current_ * glm::vec4(p, 1.0f)); }

void ModelBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside, const glm::vec4& colour) {
    a = Place(a);
    b = Place(b);
    c = Place(c);
    const glm::vec3 in = Place(inside);
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-14f) return;
    if (glm::dot(n, (a + b + c) / 3.0f - in) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    if (skipGroundFaces && n.y < -0.999f && std::abs(a.y) < 1e-4f && std::abs(b.y) < 1e-4f && std::abs(c.y) < 1e-4f)
        return;
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const glm::vec3& p : {a, b, c}) mesh_.vertices.push_back({p, n, glm::vec2(p.x + p.z, p.y), colour});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void ModelBuilder::Box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f}) {
            // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<glm::vec3, 4> q;
            const std::array<glm::vec2, 4> square{glm::vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p = centre;
                p[axis] += side * h[axis];
                p[u] += square[k].x * h[u];
                p[v] += square[k].y * h[v];
                q[k] = p;
            }
            // The point behind each face is the box's centre pushed past it, so even a box flat in one
            // axis gets its two faces turned outward.
            glm::vec3 inside = centre;
            // For a box of zero thickness the + side takes a point 1 below the centre along the
            // axis and the - side a point 1 above.
            inside[axis] -= side * (h[axis] + 1.0f);
            Triangle(q[0], q[1], q[2], inside, colour);
            Triangle(q[0], q[2], q[3], inside, colour);
        }
}

void ModelBuilder::Prism(const glm::vec3& base, float bottomRadius, float topRadius, float height, int sides,
                         const glm::vec4& colour, float turn) {
    // Fewer than three sides would enclose no volume.
    if (sides < 3) sides = 3;
    auto at = [&](int j, float r, float y) {
        const float t = turn + glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
        return base + glm::vec3(r * std::cos(t), y, r * std::sin(t));
    };
    const glm::vec3 axisMid = base + glm::vec3(0.0f, height * 0.5f, 0.0f);
    // Up to four triangles a side: a six-sided prism has 24, while a six-sided cone has 12,
    // because its top cap is left out and one triangle of each side wall collapses.
    for (int j = 0; j < sides; ++j) {
        const glm::vec3 b0 = at(j, bottomRadius, 0.0f), b1 = at(j + 1, bottomRadius, 0.0f);
        const glm::vec3 t0 = at(j, topRadius, height), t1 = at(j + 1, topRadius, height);
        if (bottomRadius > 0.0f) Triangle(b0, b1, t1, axisMid, colour);
        if (topRadius > 0.0f) Triangle(b0, t1, t0, axisMid, colour);
        // The cap's inside point is moved to 1.5 heights above the base, so this cap faces down;
        // the top cap mirrors it.
        if (bottomRadius > 0.0f) Triangle(base, b0, b1, axisMid + glm::vec3(0, height, 0), colour);
        if (topRadius > 0.0f)
            Triangle(base + glm::vec3(0, height, 0), t0, t1, axisMid - glm::vec3(0, height, 0), colour);
    }
}

void ModelBuilder::Gem(const glm::vec3& centre, float radius, float height, int sides, const glm::vec4& colour) {
    if (sides < 3) sides = 3;
    const glm::vec3 top = centre + glm::vec3(0, height * 0.5f, 0), bottom = centre - glm::vec3(0, height * 0.5f, 0);
    for (int j = 0; j < sides; ++j) {
        const float t0 = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
        const float t1 = glm::two_pi<float>() * static_cast<float>(j + 1) / static_cast<float>(sides);
        const glm::vec3 a = centre + glm::vec3(radius * std::cos(t0), 0, radius * std::sin(t0));
        const glm::vec3 b = centre + glm::vec3(radius * std::cos(t1), 0, radius * std::sin(t1));
        // The upper facets catch more light than the lower ones, as a cut stone does.
        Triangle(top, a, b, centre, colour);
        // Only the colour is darkened; alpha stays, so the gem does not become partly see-through.
        Triangle(bottom, a, b, centre, colour * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
    }
}

void ModelBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                        const glm::vec3& facing, const glm::vec4& colour) {
    const glm::vec3 mid = (a + b + c + d) * 0.25f;
    // `facing` is given in the current frame, as the corners are.
    const glm::vec3 inside = mid - facing;
    if (shading <= 0.0f) {
        Triangle(a, b, c, inside, colour);
        Triangle(a, c, d, inside, colour);
        return;
    }
    const glm::vec3 w = Place(mid);
    std::uint32_t h = static_cast<std::uint32_t>(std::lround(w.x * 7.0f)) * 73856093u ^
                      static_cast<std::uint32_t>(std::lround(w.y * 7.0f)) * 19349663u ^
                      static_cast<std::uint32_t>(std::lround(w.z * 7.0f)) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const float tint = 1.0f + shading * ((static_cast<float>(h & 0xffffu) / 65535.0f) * 2.0f - 1.0f);
    const glm::vec4 painted(glm::vec3(colour) * tint, colour.a);
    const std::size_t first = mesh_.vertices.size();
    Triangle(a, b, c, inside, painted);
    Triangle(a, c, d, inside, painted);
    // The gradient, on quads that stand up (floors and roofs stay even).
    float lo = 1e30f, hi = -1e30f;
    for (std::size_t i = first; i < mesh_.vertices.size(); ++i) {
        lo = std::min(lo, mesh_.vertices[i].position.y);
        hi = std::max(hi, mesh_.vertices[i].position.y);
    }
    if (hi - lo < 1e-3f || first == mesh_.vertices.size() || std::abs(mesh_.vertices[first].normal.y) > 0.7f) return;
    for (std::size_t i = first; i < mesh_.vertices.size(); ++i) {
        const float up = (mesh_.vertices[i].position.y - lo) / (hi - lo);
        mesh_.vertices[i].colour = glm::vec4(glm::vec3(painted) * (1.0f - shading * (1.0f - up)), painted.a);
    }
}

void ModelBuilder::Beam(const glm::vec3& from, const glm::vec3& to, float width, const glm::vec4& colour) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-5f) return;
    const glm::vec3 dir = along / length;
    // The cross product below needs a helper that is not parallel to the beam, so steep beams,
    // with |dir.y| of 0.95 or more, use x instead of y.
    const glm::vec3 helper = std::abs(dir.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(helper, dir));
    const glm::vec3 up = glm::cross(dir, side);
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(side, 0.0f);
    frame[1] = glm::vec4(up, 0.0f);
    frame[2] = glm::vec4(dir, 0.0f);
    frame[3] = glm::vec4((from + to) * 0.5f, 1.0f);
    // The frame's z axis runs along the beam, so the box has its length in z. Pop restores the
    // caller's frame afterwards.
    Push(frame);
    Box(glm::vec3(0.0f), glm::vec3(width, width, length), colour);
    Pop();
}

}  // namespace engine
