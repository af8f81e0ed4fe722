// ModelBuilder: puts low-poly, flat-shaded models together from coloured solids (boxes, prisms,
// cones, flat quads) into one MeshData with vertex colours, so a whole model is one mesh and every
// copy of it one instance. Used once per model kind when a scene is built; plain CPU work.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshData.h"

namespace engine {

class ModelBuilder {
public:
    // A model that stands on the ground never shows the faces it stands on: triangles lying flat at
    // y = 0 and facing down are left out (fewer triangles, and no hidden faces sharing that plane).
    bool skipGroundFaces = false;
    // Hand-made paint is never quite even: with shading above 0 every quad's colour is moved by up
    // to that share (fixed by its place, so a model always looks the same), and the lower edge of a
    // standing quad is darker by the same share than its top.
    float shading = 0.0f;

    // Later parts are placed in this frame, multiplied onto the one around it.
    void Push(const glm::mat4& frame);
    void Pop();

    // An axis-aligned box (in the current frame) with its centre and full size.
    void Box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour);
    // A solid of revolution along y from `base`: `sides` flat faces, radius at the bottom and at the
    // top (0 at the top: a cone; equal: a prism), capped at both ends where the radius is above 0.
    void Prism(const glm::vec3& base, float bottomRadius, float topRadius, float height, int sides,
               const glm::vec4& colour, float turn = 0.0f);
    // A double pyramid (a cut gem) around `centre`: `sides` facets above and below the girdle.
    void Gem(const glm::vec3& centre, float radius, float height, int sides, const glm::vec4& colour);
    // A one-sided quad facing `facing` (its corners in any order around the rim).
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& facing,
              const glm::vec4& colour);
    // A box spanning two points, `width` thick: beams, cables, rails.
    void Beam(const glm::vec3& from, const glm::vec3& to, float width, const glm::vec4& colour);

    bool Empty() const { return mesh_.indices.empty(); }
    const MeshData& Mesh() const { return mesh_; }
    MeshData Take() { return std::move(mesh_); }

private:
    // A triangle facing away from `inside`, whatever order its corners came in.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside, const glm::vec4& colour);
    glm::vec3 Place(const glm::vec3& p) const;

    MeshData mesh_;
    std::vector<glm::mat4> frames_;
    glm::mat4 current_{1.0f};
};

}  // namespace engine
