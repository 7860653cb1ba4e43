#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace tw {

class RenderTexture;

/// A whole texture on the widget's rectangle: a PNG by resource path, or what a
/// camera draws into a render texture (set by code; it wins over the path). `uvRect`
/// (x, y, width, height in 0..1) picks the part shown.
///
///   auto& preview = object.AddComponent<RawImage>();
///   preview.SetRenderTexture(RenderTexture::Create(512, 512));   // a camera draws into it
///   preview.SetUvRect({0, 0, 1, 1});
class RawImage : public Graphic {
    TW_COMPONENT(RawImage)
public:
    template <class Field>
    static void ListFields(Field& field) {
        Graphic::ListFields(field);
        field("texture", &RawImage::m_texture);
        field("uvRect", &RawImage::m_uvRect);
    }

    const std::string& texture() const { return m_texture; }
    void SetTexture(std::string texture) { Change(m_texture, texture); }
    const std::shared_ptr<RenderTexture>& renderTexture() const { return m_renderTexture; }
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture);
    const Vector4& uvRect() const { return m_uvRect; }
    void SetUvRect(const Vector4& rect) { Change(m_uvRect, rect); }

    void BuildMesh(const GraphicFrame& frame, UiResources& resources, UiMesh& mesh) override;

private:
    std::string m_texture;
    std::shared_ptr<RenderTexture> m_renderTexture;
    Vector4 m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace tw
