#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace tw {

/// An off-screen colour image (RGBA8, with its own depth buffer) that a camera can
/// draw into instead of the screen: set Camera::SetTargetTexture. Shared by
/// pointer; the GPU side is made by the renderer the first time a camera draws into
/// it and released when the last reference goes.
class RenderTexture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The OpenGL texture name holding the image, for code that shows it (a UI
    /// image); 0 until the renderer has drawn into it once.
    uint32_t nativeTextureId() const { return m_nativeTexture; }

    /// Renderer side: GPU objects made for this texture and how to release them.
    void AttachNative(uint32_t texture, std::function<void()> release);

private:
    RenderTexture(int width, int height) : m_width(width), m_height(height) {}

    int m_width;
    int m_height;
    uint32_t m_nativeTexture = 0;
    std::function<void()> m_release;
};

}  // namespace tw
