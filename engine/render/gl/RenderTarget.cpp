/*
 * Owns the GL objects behind an off-screen image: a colour texture in a framebuffer and, with
 * multisampling, a second framebuffer made of renderbuffers. Ensure must run first, because the
 * other calls work from the size, sample count and object names it stores. With samples the path
 * is BindForDrawing, the caller's draws, Resolve, then the texture or ReadPixels; without them
 * drawing lands in the texture directly. Ensure and a multisampled Resolve leave framebuffer 0
 * bound, so the caller binds again before drawing more.
 */
#include "engine/render/gl/RenderTarget.h"

#include <algorithm>
#include <cstring>

namespace tw::gl {

RenderTarget::~RenderTarget() { Destroy(); }

void RenderTarget::Destroy() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    if (m_multisampleFramebuffer) glDeleteFramebuffers(1, &m_multisampleFramebuffer);
    if (m_multisampleColor) glDeleteRenderbuffers(1, &m_multisampleColor);
    if (m_multisampleDepth) glDeleteRenderbuffers(1, &m_multisampleDepth);
    // Zeroed names make a second Destroy do nothing, and a zero m_framebuffer makes the next
    // Ensure rebuild even if the size matches.
    m_framebuffer = m_texture = m_depth = 0;
    m_multisampleFramebuffer = m_multisampleColor = m_multisampleDepth = 0;
    m_width = m_height = 0;
}

GLuint RenderTarget::ReleaseTexture() {
    const GLuint texture = m_texture;
    // Destroy skips a zero name, so the texture outlives this object once it has been handed over.
    m_texture = 0;
    return texture;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Requests for 0 and 1 samples both become 0, so they compare equal below and m_samples can
    // serve as the multisampling flag.
    samples = samples > 1 ? samples : 0;
    if (width == m_width && height == m_height && samples == m_samples && m_framebuffer) return true;
    Destroy();
    m_width = width;
    m_height = height;
    m_samples = samples;

    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    // With samples this framebuffer only receives the colour blit, so depth is attached to the
    // multisampled one instead.
    if (!samples) {
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples) {
        glGenFramebuffers(1, &m_multisampleFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_multisampleFramebuffer);
        glGenRenderbuffers(1, &m_multisampleColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_multisampleColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_multisampleColor);
        glGenRenderbuffers(1, &m_multisampleDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_multisampleDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_multisampleDepth);
        // Both framebuffers must be complete, since one is drawn into and the other is resolved
        // to.
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_samples ? m_multisampleFramebuffer : m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

void RenderTarget::Resolve() const {
    if (!m_samples) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    // The two rectangles match, as a multisample resolve requires. Only colour is copied; depth
    // stays in the multisampled buffer.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    const size_t row = static_cast<size_t>(m_width) * 4;
    rgba.resize(row * static_cast<size_t>(m_height));
    // This reads the texture's framebuffer, so a multisampled target needs Resolve first or the
    // pixels are from an earlier one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL's rows run bottom up; images run top down.
    std::vector<uint8_t> swap(row);
    // Rows are swapped in pairs towards the middle: a height of 5 swaps 0 with 4 and 1 with 3, and
    // row 2 stays.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + static_cast<size_t>(top) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace tw::gl
