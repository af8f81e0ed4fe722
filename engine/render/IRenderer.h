// IRenderer: what the game's render pass talks to. GlRenderer draws with OpenGL; NullRenderer only
// counts, for headless runs and tests. Chosen at start-up, owned by the app, used on the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Prepares the built-in meshes (and, for GL, shaders). False (logged) when it cannot run.
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    virtual const char* Name() const = 0;

    // Draws one frame into (0, 0, frame.viewportSize). Bad entries are skipped, never fatal.
    virtual void Render(const RenderFrame& frame) = 0;

    // Adds a flat-shaded mesh (see MeshData::FromArrays for the rules); Meshes::None (logged) on bad
    // input. uvs may be empty.
    virtual MeshId UploadMesh(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                              std::span<const std::uint32_t> indices, std::span<const glm::vec2> uvs) = 0;
    MeshId UploadMesh(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                      std::span<const std::uint32_t> indices) {
        return UploadMesh(vertices, normals, indices, {});
    }
    // Adds a mesh built on the CPU (a ModelBuilder's output, vertex colours included); Meshes::None
    // (logged) when it is empty or its indices run past its vertices.
    virtual MeshId UploadMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;

    // rgba holds width * height * 4 bytes, top row first; textures repeat. 0 (logged) on bad input.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // The picture of the last Render (plus anything drawn over it since, such as the UI), read back
    // before the buffers are swapped. False when there is nothing to read.
    virtual bool ReadPixels(PixelImage& out) = 0;
    bool SaveScreenshot(const std::string& path) {
        PixelImage image;
        return ReadPixels(image) && image.SavePng(path);
    }

    virtual RenderStats Stats() const = 0;
};

}  // namespace engine
