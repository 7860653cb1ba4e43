/*
 * Creates render textures at least one pixel on each side, and on destruction runs the release
 * callback attached for their GPU side, if there is one.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace tw {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(std::max(width, 1), std::max(height, 1)));
}

RenderTexture::~RenderTexture() {
    if (m_release) m_release();
}

void RenderTexture::AttachNative(uint32_t texture, std::function<void()> release) {
    m_nativeTexture = texture;
    m_release = std::move(release);
}

}  // namespace tw
