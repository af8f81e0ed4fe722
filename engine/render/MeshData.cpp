#include "engine/render/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace {

// Compared with the squared length of a cross product, which is twice the triangle's area: 1e-12
// means a length of 1e-6, or an area of 5e-7.
constexpr float kDegenerateArea = 1e-12f;

// Left unnormalised, so callers can spot a degenerate triangle by the length before they
// normalise.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // With clockwise-front winding in a left-handed frame, this cross product points out of the front.
    return glm::cross(b - a, c - a);
}

// Drops the axis the face points along most and uses the other two as uv, so one texture repeat
// spans one mesh unit. Ties go to x, then y. Opposite faces share a mapping: normal (0, -1, 0) and
// point (2, 5, 3) give (2, 3).
glm::vec2 BoxProject(const glm::vec3& p, const glm::vec3& normal) {
    const glm::vec3 n = glm::abs(normal);
    if (n.x >= n.y && n.x >= n.z) return {p.z, p.y};
    if (n.y >= n.z) return {p.x, p.z};
    return {p.x, p.y};
}

class Builder {
public:
    // Adds a triangle facing away from `inside` (a point behind its front), whatever order it came in.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                  const glm::vec3& inside) {
        glm::vec3 n = FaceNormal(a, b, c);
        // Lathe counts on this: on a ring of radius 0 the two corners of a quad coincide, and one
        // of its triangles collapses. It also keeps normalize below from dividing by zero.
        if (glm::dot(n, n) < kDegenerateArea) return;
        // The vector from `inside` to the centroid points outwards, so a negative dot means the
        // winding is backwards. The uvs must be swapped along with their corners.
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = glm::normalize(n);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({a, n, ua});
        mesh.vertices.push_back({b, n, ub});
        mesh.vertices.push_back({c, n, uc});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }

    // Turns a (y, radius) profile around the y axis; each band faces away from the axis point at its
    // own height, which is right for every convex solid of revolution.
    void Lathe(const std::vector<glm::vec2>& profile, int segments) {
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            for (int j = 0; j < segments; ++j) {
                const float t0 = glm::two_pi<float>() * j / segments;
                const float t1 = glm::two_pi<float>() * (j + 1) / segments;
                auto at = [&](std::size_t row, float t) {
                    return glm::vec3(profile[row].y * std::cos(t), profile[row].x, profile[row].y * std::sin(t));
                };
                const glm::vec3 p00 = at(i, t0), p01 = at(i, t1), p10 = at(i + 1, t0), p11 = at(i + 1, t1);
                const float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
                const float v0 = 1.0f - static_cast<float>(i) / (profile.size() - 1);
                const float v1 = 1.0f - static_cast<float>(i + 1) / (profile.size() - 1);
                const glm::vec3 inside{0.0f, (profile[i].x + profile[i + 1].x) * 0.5f, 0.0f};
                // A flat cap band (both rows at one height) must face along y, away from the body.
                const bool cap = profile[i].x == profile[i + 1].x;
                const glm::vec3 capInside{0.0f, profile[i].x > 0.0f ? -1e3f : 1e3f, 0.0f};
                const glm::vec3& ref = cap ? capInside : inside;
                Triangle(p00, p01, p11, {u0, v0}, {u1, v0}, {u1, v1}, ref);
                Triangle(p00, p11, p10, {u0, v0}, {u1, v1}, {u0, v1}, ref);
            }
        }
    }

    MeshData mesh;
};

MeshData BuildCube() {
    Builder builder;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<glm::vec3, 4> corners;
            const std::array<glm::vec2, 4> square{glm::vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            // Both sides of an axis list their corners in the same order, so one of them winds
            // backwards until Triangle turns it, with the cube's centre as the inside point.
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p{0.0f};
                p[axis] = side * h;
                p[u] = square[k].x * h;
                p[v] = square[k].y * h;
                corners[k] = p;
            }
            const std::array<glm::vec2, 4> uv{glm::vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            builder.Triangle(corners[0], corners[1], corners[2], uv[0], uv[1], uv[2], glm::vec3(0.0f));
            builder.Triangle(corners[0], corners[2], corners[3], uv[0], uv[2], uv[3], glm::vec3(0.0f));
        }
    }
    // A returned member is not moved implicitly; without std::move both vectors would be copied.
    return std::move(builder.mesh);
}

// Rings of a sphere of radius 0.5, split at the equator and pulled apart by `stretch` (capsule).
std::vector<glm::vec2> RoundProfile(int rings, float stretch) {
    // With rings = 12, half is 6 and each hemisphere has 7 rows, 15 degrees apart. The sphere
    // drops the repeated equator and keeps 13 rows; the capsule keeps both equators, and the band
    // between them forms its straight wall. rings must be at least 2, since half is a divisor.
    std::vector<glm::vec2> profile;
    const int half = rings / 2;
    for (int i = 0; i <= half; ++i) {
        const float phi = glm::half_pi<float>() * i / half;
        profile.push_back({stretch + 0.5f * std::cos(phi), 0.5f * std::sin(phi)});
    }
    for (int i = 0; i <= half; ++i) {
        const float phi = glm::half_pi<float>() + glm::half_pi<float>() * i / half;
        if (i == 0 && stretch == 0.0f) continue;  // the sphere's equator ring is already there
        profile.push_back({-stretch + 0.5f * std::cos(phi), 0.5f * std::sin(phi)});
    }
    return profile;
}

MeshData BuildPlane() {
    Builder builder;
    const glm::vec3 a{-0.5f, 0, -0.5f}, b{-0.5f, 0, 0.5f}, c{0.5f, 0, 0.5f}, d{0.5f, 0, -0.5f};
    const glm::vec3 below{0.0f, -1.0f, 0.0f};
    builder.Triangle(a, b, c, {0, 0}, {0, 1}, {1, 1}, below);
    builder.Triangle(a, c, d, {0, 0}, {1, 1}, {1, 0}, below);
    return std::move(builder.mesh);
}

}  // namespace

MeshData MeshData::Builtin(MeshId id, bool coarse) {
    Builder builder;
    const int rings = coarse ? 6 : 12, segments = coarse ? 12 : 20;
    switch (id) {
        case Meshes::Cube: return BuildCube();
        case Meshes::Sphere: builder.Lathe(RoundProfile(rings, 0.0f), segments); break;
        case Meshes::Capsule: builder.Lathe(RoundProfile(rings, 0.5f), segments); break;
        case Meshes::Plane: return BuildPlane();
        case Meshes::Cylinder:
            builder.Lathe({{1.0f, 0.0f}, {1.0f, 0.5f}, {-1.0f, 0.5f}, {-1.0f, 0.0f}}, segments);
            break;
        default: break;
    }
    return std::move(builder.mesh);
}

// Tests structure only, not whether positions are finite. `error` is written only on failure.
bool MeshData::Check(std::string& error) const {
    if (vertices.empty() || indices.empty()) {
        error = "mesh has no triangles";
        return false;
    }
    if (indices.size() % 3 != 0) {
        error = fmt::format("mesh index count {} is not a multiple of 3", indices.size());
        return false;
    }
    for (const std::uint32_t i : indices)
        if (i >= vertices.size()) {
            error = fmt::format("mesh index {} is out of range ({} vertices)", i, vertices.size());
            return false;
        }
    return true;
}

bool MeshData::FromArrays(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals,
                          std::span<const std::uint32_t> indices, std::span<const glm::vec2> uvs, MeshData& out,
                          std::string& error) {
    out = MeshData{};
    if (positions.empty()) {
        error = "mesh has no vertices";
        return false;
    }
    if (!normals.empty() && normals.size() != positions.size()) {
        error = fmt::format("mesh has {} normals for {} vertices", normals.size(), positions.size());
        return false;
    }
    if (!uvs.empty() && uvs.size() != positions.size()) {
        error = fmt::format("mesh has {} uvs for {} vertices", uvs.size(), positions.size());
        return false;
    }
    const std::size_t indexCount = indices.empty() ? positions.size() : indices.size();
    if (indexCount % 3 != 0) {
        error = fmt::format("mesh index count {} is not a multiple of 3", indexCount);
        return false;
    }
    auto index = [&](std::size_t k) -> std::uint32_t {
        return indices.empty() ? static_cast<std::uint32_t>(k) : indices[k];
    };
    for (std::size_t k = 0; k < indexCount; ++k) {
        if (index(k) >= positions.size()) {
            error = fmt::format("mesh index {} at position {} is out of range ({} vertices)", index(k), k,
                                positions.size());
            return false;
        }
    }
    for (const glm::vec3& p : positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "mesh has a vertex that is not a finite number";
            return false;
        }
    }

    out.vertices.reserve(indexCount);
    out.indices.reserve(indexCount);
    for (std::size_t k = 0; k < indexCount; k += 3) {
        std::array<std::uint32_t, 3> tri{index(k), index(k + 1), index(k + 2)};
        glm::vec3 n = FaceNormal(positions[tri[0]], positions[tri[1]], positions[tri[2]]);
        if (!normals.empty()) {
            const glm::vec3 given = normals[tri[0]] + normals[tri[1]] + normals[tri[2]];
            if (glm::dot(n, given) < 0.0f) {
                std::swap(tri[1], tri[2]);
                n = -n;
            }
            if (glm::dot(n, n) < kDegenerateArea) n = given;
        }
        n = glm::dot(n, n) > kDegenerateArea ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
        for (const std::uint32_t v : tri) {
            const glm::vec2 uv = uvs.empty() ? BoxProject(positions[v], n) : uvs[v];
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
            out.vertices.push_back({positions[v], n, uv});
        }
    }
    return true;
}

}  // namespace engine
