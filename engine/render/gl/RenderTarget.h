#pragma once
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace tw::gl {

/// An RGBA8 colour texture with a depth buffer to draw into. With more than one
/// sample, drawing goes to multisampled buffers and Resolve() fills the texture.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    /// (Re)creates the buffers when the size or sample count changed.
    bool Ensure(int width, int height, int samples);
    void BindForDrawing() const;
    /// Makes the texture hold what was drawn (a no-op without multisampling).
    void Resolve() const;
    /// The resolved image, top row first.
    void ReadPixels(std::vector<uint8_t>& rgba) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    GLuint texture() const { return m_texture; }
    GLuint resolvedFramebuffer() const { return m_framebuffer; }
    /// Where drawing goes: the multisampled buffers, or the texture's framebuffer.
    GLuint drawFramebuffer() const { return m_samples ? m_multisampleFramebuffer : m_framebuffer; }
    /// Hands the texture over to someone else, who deletes it.
    GLuint ReleaseTexture();

private:
    void Destroy();

    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    GLuint m_framebuffer = 0;  ///< the texture and, single-sampled, the depth buffer
    GLuint m_texture = 0;
    GLuint m_depth = 0;
    GLuint m_multisampleFramebuffer = 0;
    GLuint m_multisampleColor = 0;
    GLuint m_multisampleDepth = 0;
};

}  // namespace tw::gl
