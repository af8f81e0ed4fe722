#include "engine/render/GlFragmentCounter.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

GlFragmentCounter::~GlFragmentCounter() { Release(); }

void GlFragmentCounter::Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {0, 0};
    hasDepth_ = false;
}

bool GlFragmentCounter::Begin(glm::ivec2 size, bool depth) {
    if (size.x <= 0 || size.y <= 0) return false;
    if (framebuffer_ == 0 || size_ != size || hasDepth_ != depth) {
        if (framebuffer_ == 0) {
            glGenFramebuffers(1, &framebuffer_);
            glGenRenderbuffers(1, &colour_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        if (depth) {
            if (depth_ == 0) glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth ? depth_ : 0);
        size_ = size;
        hasDepth_ = depth;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Render: the counting framebuffer is incomplete; fragments are not counted");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    return true;
}

double GlFragmentCounter::End() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size_.x) * size_.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    double total = 0.0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) total += pixels[i];
    return total / (static_cast<double>(size_.x) * size_.y);
}

}  // namespace engine
