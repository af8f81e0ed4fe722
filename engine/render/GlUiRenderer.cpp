#include "engine/render/GlUiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlFragmentCounter.h"
#include "engine/render/GlProgram.h"

namespace engine {
namespace {

static_assert(sizeof(UiVertex) == 20, "a UI vertex is Dear ImGui's: position, uv and packed colour");

// The rim's palette and width are read once per corner; the fragments get them flat.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScale;
uniform vec4 uRimColour[RIM_COLOURS];
out highp vec2 vUv;
out vec4 vColour;
flat out vec4 vRimColour;
flat out float vRim;
void main() {
    vec2 uv = aUv;
    vRim = 0.0;
    vRimColour = vec4(0.0);
    if (uv.x >= 2.0) {
        float index = floor(uv.x) - 2.0;
        float quarters = floor(uv.y);
        uv -= vec2(index + 2.0, quarters);
        vRim = quarters * 0.25;
        vRimColour = uRimColour[clamp(int(index), 0, RIM_COLOURS - 1)];
    }
    vUv = uv;
    vColour = aColour;
    gl_Position = vec4(aPosition * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

// Straight (not premultiplied) colour out, for SRC_ALPHA / ONE_MINUS_SRC_ALPHA blending: the glyph's
// fill is laid over its rim in the shader.
constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform float uAtlas;
uniform vec2 uAtlasTexels;
in highp vec2 vUv;
in vec4 vColour;
flat in vec4 vRimColour;
flat in float vRim;
out vec4 outColour;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (vRim <= 0.0) {
        outColour = vColour * vec4(mix(t.rgb, vec3(1.0), uAtlas), t.a);
        return;
    }
    float texelsPerPixel = max(length(dFdx(vUv * uAtlasTexels)), 1e-3);
    float outside = (1.0 - t.r) * RIM_REACH / texelsPerPixel;
    float rim = clamp(vRim - outside + 0.5, 0.0, 1.0) * vRimColour.a * vColour.a;
    float fill = t.a * vColour.a;
    float a = fill + rim * (1.0 - fill);
    outColour = vec4((vColour.rgb * fill + vRimColour.rgb * rim * (1.0 - fill)) / max(a, 1e-4), a);
}
)";

std::string WithUiConstants(const char* source) {
    std::string text(source);
    const std::string defines = "#define RIM_COLOURS " + std::to_string(GlUiRenderer::kRimColours) +
                                "\n#define RIM_REACH " + std::to_string(GlUiRenderer::kRimReach) + ".0\n";
    text.insert(text.find('\n') + 1, defines);
    return text;
}

}  // namespace

GlUiRenderer::~GlUiRenderer() { Shutdown(); }

bool GlUiRenderer::Init() {
    if (program_ != 0) return true;
    const std::string vertex = WithUiConstants(kUiVertex);
    program_ = GlProgram::Link(vertex.c_str(), WithUiConstants(kUiFragment).c_str(), "UI");
    countProgram_ = GlProgram::Link(vertex.c_str(), GlFragmentCounter::kFragment, "UI fragment count");
    if (program_ == 0 || countProgram_ == 0) {
        Shutdown();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    return true;
}

void GlUiRenderer::Shutdown() {
    if (program_ == 0 && countProgram_ == 0 && vao_ == 0) return;
    if (program_) glDeleteProgram(program_);
    if (countProgram_) glDeleteProgram(countProgram_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    counter_.Release();
    program_ = countProgram_ = vao_ = vertexBuffer_ = indexBuffer_ = atlas_ = 0;
}

unsigned GlUiRenderer::UploadAtlas(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("UI: font atlas of {}x{} with {} bytes not uploaded", width, height, rgba.size());
        return 0;
    }
    if (atlas_ == 0) glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Bilinear: glyphs are drawn at sizes between the baked ones, and the rim's distance is smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlasSize_ = {static_cast<float>(width), static_cast<float>(height)};
    return atlas_;
}

void GlUiRenderer::Draw(unsigned program, std::span<const UiTriangles> lists, glm::vec2 uiSize,
                        glm::ivec2 framebuffer) {
    stats_ = UiPassStats{};
    if (program == 0 || uiSize.x <= 0.0f || uiSize.y <= 0.0f || framebuffer.x <= 0 || framebuffer.y <= 0) return;
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "uScale"), 2.0f / uiSize.x, -2.0f / uiSize.y);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glUniform2f(glGetUniformLocation(program, "uAtlasTexels"), atlasSize_.x, atlasSize_.y);
    const GLint atlasFlag = glGetUniformLocation(program, "uAtlas");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const glm::vec2 toFramebuffer{framebuffer.x / uiSize.x, framebuffer.y / uiSize.y};
    for (const UiTriangles& list : lists) {
        if (list.vertices.empty() || list.indices.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size_bytes()), list.vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size_bytes()), list.indices.data(),
                     GL_STREAM_DRAW);
        // ES 3.0 has no base vertex: a batch past the 16-bit indices' reach points the attributes further on.
        std::uint32_t boundOffset = UINT32_MAX;
        unsigned boundTexture = UINT32_MAX;
        for (const UiBatch& batch : list.batches) {
            if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > list.indices.size() ||
                batch.vertexOffset >= list.vertices.size())
                continue;
            const glm::vec4 clip{std::max(batch.clip.x, 0.0f), std::max(batch.clip.y, 0.0f),
                                 std::min(batch.clip.z, uiSize.x), std::min(batch.clip.w, uiSize.y)};
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            if (batch.vertexOffset != boundOffset) {
                const auto base = static_cast<std::size_t>(batch.vertexOffset) * sizeof(UiVertex);
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                      reinterpret_cast<const void*>(base + offsetof(UiVertex, x)));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                      reinterpret_cast<const void*>(base + offsetof(UiVertex, u)));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                                      reinterpret_cast<const void*>(base + offsetof(UiVertex, colour)));
                boundOffset = batch.vertexOffset;
            }
            if (batch.texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                glUniform1f(atlasFlag, batch.texture == atlas_ ? 1.0f : 0.0f);
                boundTexture = batch.texture;
            }
            glScissor(static_cast<GLint>(clip.x * toFramebuffer.x),
                      static_cast<GLint>((uiSize.y - clip.w) * toFramebuffer.y),
                      static_cast<GLsizei>((clip.z - clip.x) * toFramebuffer.x),
                      static_cast<GLsizei>((clip.w - clip.y) * toFramebuffer.y));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * 2));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(batch.indexCount / 3);
        }
    }
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
}

void GlUiRenderer::Render(std::span<const UiTriangles> lists, std::span<const glm::vec4> rimColours, glm::vec2 uiSize,
                          glm::ivec2 framebuffer) {
    if (program_ == 0) return;
    glUseProgram(program_);
    if (!rimColours.empty())
        glUniform4fv(glGetUniformLocation(program_, "uRimColour"),
                     static_cast<GLsizei>(std::min<std::size_t>(rimColours.size(), kRimColours)), &rimColours[0].x);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Draw(program_, lists, uiSize, framebuffer);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
}

double GlUiRenderer::FragmentsPerPixel(std::span<const UiTriangles> lists, glm::vec2 uiSize, glm::ivec2 framebuffer) {
    if (countProgram_ == 0 || framebuffer.x <= 0 || framebuffer.y <= 0) return -1.0;
    if (!counter_.Begin(framebuffer, false)) return -1.0;
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    const UiPassStats kept = stats_;
    Draw(countProgram_, lists, uiSize, framebuffer);
    stats_ = kept;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    return counter_.End();
}

}  // namespace engine
