#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <vector>

using engine::MeshData;
namespace Meshes = engine::Meshes;

namespace {

// Starts far above real coordinates so the first vertex replaces it; a mesh without vertices would
// return 1e9 on each axis. It reads the vertex list, so vertices that no index uses count too.
glm::vec3 Min(const MeshData& mesh) {
    glm::vec3 m(1e9f);
    for (const auto& v : mesh.vertices) m = glm::min(m, v.position);
    return m;
}
glm::vec3 Max(const MeshData& mesh) {
    glm::vec3 m(-1e9f);
    for (const auto& v : mesh.vertices) m = glm::max(m, v.position);
    return m;
}

}  // namespace

// Culling and lighting both rely on this: every triangle winds clockwise seen from outside
// (left-handed), carries its own unit face normal, and that normal points away from the body.
TEST(RenderMeshData, BuiltinsAreFlatOutwardAndSized) {
    struct Case {
        engine::MeshId id;
        const char* name;
        glm::vec3 min, max;
        glm::vec3 inside;  // a point behind every face
    };
    const Case cases[] = {
        {Meshes::Cube, "cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {Meshes::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {Meshes::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, {0, 0, 0}},
        {Meshes::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, {0, 0, 0}},
        {Meshes::Plane, "plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {0, -1, 0}},
    };
    for (const Case& c : cases)
        for (const bool coarse : {false, true}) {
            const MeshData mesh = MeshData::Builtin(c.id, coarse);
            ASSERT_GT(mesh.TriangleCount(), 0u) << c.name;
            ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(Min(mesh)[axis], c.min[axis], 0.02f) << c.name << " axis " << axis;
                EXPECT_NEAR(Max(mesh)[axis], c.max[axis], 0.02f) << c.name << " axis " << axis;
            }
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                const auto& a = mesh.vertices[mesh.indices[t]];
                const auto& b = mesh.vertices[mesh.indices[t + 1]];
                const auto& cc = mesh.vertices[mesh.indices[t + 2]];
                EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f) << c.name;
                EXPECT_EQ(a.normal, b.normal) << c.name;
                EXPECT_EQ(a.normal, cc.normal) << c.name;
                const glm::vec3 winding = glm::normalize(glm::cross(b.position - a.position, cc.position - a.position));
                EXPECT_GT(glm::dot(winding, a.normal), 0.999f) << c.name << " triangle " << t / 3;
                const glm::vec3 centroid = (a.position + b.position + cc.position) / 3.0f;
                EXPECT_GT(glm::dot(a.normal, centroid - c.inside), 0.0f) << c.name << " triangle " << t / 3;
            }
        }
    EXPECT_LT(MeshData::Builtin(Meshes::Sphere, true).TriangleCount(),
              MeshData::Builtin(Meshes::Sphere).TriangleCount() / 2);
    EXPECT_EQ(MeshData::Builtin(Meshes::Cube).TriangleCount(), 12u);
    EXPECT_EQ(MeshData::Builtin(Meshes::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(MeshData::Builtin(999).TriangleCount(), 0u);
}

TEST(RenderMeshData, FromArraysRejectsBadInput) {
    const std::vector<glm::vec3> tri{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const std::vector<glm::vec3> twoNormals{{0, 0, -1}, {0, 0, -1}};
    // Three vertices allow indices 0 to 2, so 3 is the first value out of range.
    const std::vector<std::uint32_t> outOfRange{0, 1, 3};
    const std::vector<std::uint32_t> notTriangles{0, 1};
    const std::vector<glm::vec2> oneUv{{0, 0}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<glm::vec3> withNan{{0, 0, 0}, {0, nan, 0}, {1, 0, 0}};
    struct Case {
        const char* name;
        // Spans do not own their data, so the arrays above are named locals that outlive the
        // table. An empty span stands for an argument that was not given.
        std::span<const glm::vec3> positions;
        std::span<const glm::vec3> normals;
        std::span<const std::uint32_t> indices;
        std::span<const glm::vec2> uvs;
        const char* fragment;
    };
    const Case cases[] = {
        {"no vertices", {}, {}, {}, {}, "no vertices"},
        {"normals count", tri, twoNormals, {}, {}, "normals"},
        {"uv count", tri, {}, {}, oneUv, "uvs"},
        {"index out of range", tri, {}, outOfRange, {}, "out of range"},
        {"not triangles", tri, {}, notTriangles, {}, "multiple of 3"},
        {"nan", withNan, {}, {}, {}, "finite"},
    };
    for (const Case& c : cases) {
        // A fresh error string per case keeps an earlier message from satisfying a later check.
        MeshData mesh;
        std::string error;
        EXPECT_FALSE(MeshData::FromArrays(c.positions, c.normals, c.indices, c.uvs, mesh, error)) << c.name;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
    }
}

TEST(RenderMeshData, FromArraysFlattensAndFollowsGivenNormals) {
    // A quad in the z = 0 plane, shared vertices, wound counter-clockwise seen from -z.
    const std::vector<glm::vec3> quad{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 3};
    const std::vector<glm::vec3> towardMinusZ(4, glm::vec3(0, 0, -1));

    MeshData plain, guided;
    std::string error;
    ASSERT_TRUE(MeshData::FromArrays(quad, {}, indices, {}, plain, error)) << error;
    ASSERT_TRUE(MeshData::FromArrays(quad, towardMinusZ, indices, {}, guided, error)) << error;
    // Four shared corners become 2 * 3 = 6 vertices, because a corner used by two triangles is
    // stored once for each.
    ASSERT_EQ(plain.vertices.size(), 6u);  // unwelded: every triangle owns its corners
    // Without normals the winding decides (clockwise front => +z here); given normals win and the
    // triangle is turned around so culling keeps the side they face.
    EXPECT_EQ(plain.vertices[0].normal, glm::vec3(0, 0, 1));
    for (std::size_t t = 0; t < guided.indices.size(); t += 3) {
        const auto& a = guided.vertices[guided.indices[t]];
        const auto& b = guided.vertices[guided.indices[t + 1]];
        const auto& c = guided.vertices[guided.indices[t + 2]];
        EXPECT_EQ(a.normal, glm::vec3(0, 0, -1));
        // The input winding gives a positive z, so a negative one proves the corner order was
        // changed along with the normal.
        EXPECT_LT(glm::cross(b.position - a.position, c.position - a.position).z, 0.0f);
    }
    // Missing uvs are projected from the positions so a texture still tiles.
    EXPECT_EQ(plain.vertices[2].uv, glm::vec2(1, 1));
}
