/*
 * Draws one textured rectangle, choosing a render texture first, then a picture path, then a
 * default UiTexture when neither is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiMesh.h"

namespace tw {

void RawImage::SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
    if (texture == m_renderTexture) return;
    m_renderTexture = std::move(texture);
    Touch();
}

void RawImage::BuildMesh(const GraphicFrame& frame, UiResources&, UiMesh& mesh) {
    if (m_renderTexture) {
        mesh.Use({UiTexture::Kind::RenderTexture, {}, m_renderTexture.get(), 0});
    } else if (!m_texture.empty()) {
        mesh.Use({UiTexture::Kind::Picture, m_texture, nullptr, 0});
    } else {
        mesh.Use({});
    }
    // Turns x, y, width, height into two corners: {0.25, 0, 0.5, 1} gives (0.25, 0) to (0.75, 1).
    const Rect uv{{m_uvRect.x, m_uvRect.y}, {m_uvRect.x + m_uvRect.z, m_uvRect.y + m_uvRect.w}};
    AddRectangle(mesh, frame, frame.rect, uv, frame.Tint(m_color));
}

}  // namespace tw
