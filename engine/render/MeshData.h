// MeshData: a flat-shaded triangle mesh on the CPU (every triangle owns its three vertices and its
// face normal). Built once per mesh by a renderer at Init or UploadMesh, then uploaded or counted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 colour{1.0f};  // multiplies the material and instance colours: one mesh, many paints
};

class MeshData {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Builds from caller arrays. Triangles wind clockwise seen from their front (left-handed);
    // when normals are given, a triangle whose winding disagrees with them is turned around.
    // Empty indices mean the vertices are a plain triangle list. Empty uvs are projected from
    // the positions along each face's main axis. False with a one-line error on bad input.
    static bool FromArrays(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals,
                           std::span<const std::uint32_t> indices, std::span<const glm::vec2> uvs, MeshData& out,
                           std::string& error);

    // Whether the mesh can be drawn: triangles present, every index inside the vertices.
    bool Check(std::string& error) const;

    // One of the Meshes:: built-ins; empty for any other id. Coarse: the round ones with fewer
    // facets, for the sun's shadow map, where their outline is all that shows.
    static MeshData Builtin(MeshId id, bool coarse = false);
};

}  // namespace engine
