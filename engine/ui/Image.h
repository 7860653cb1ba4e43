#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace tw {

class PropertyReader;

/// A picture (a PNG by resource path) or, with none, a plain rectangle of its colour,
/// tinted by the colour either way.
///
/// - Simple: the picture stretched over the rectangle (or fitted inside it, keeping
///   its shape, with preserveAspect).
/// - Sliced: nine pieces; the corners keep their size, the edges stretch one way and
///   the middle both, so one small rounded picture makes buttons and panels of any
///   size. `border` is left, bottom, right, top in picture pixels; `borderScale`
///   canvas units per picture pixel.
/// - Filled: the part `fillAmount` (0..1) of the picture, from the left
///   (Horizontal) or clockwise from twelve o'clock (Radial360): progress bars and
///   countdowns. A horizontal fill of a picture with a border is sliced over the
///   filled part, so a rounded bar keeps its rounded ends at any amount.
///
///   auto& bar = object.AddComponent<Image>();
///   bar.SetPicture("UI/Panel");
///   bar.SetType(Image::Type::Filled);
///   bar.SetFillMethod(Image::FillMethod::Horizontal);
///   bar.SetFillAmount(0.4f);
class Image : public Graphic {
    TW_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    template <class Field>
    static void ListFields(Field& field) {
        Graphic::ListFields(field);
        field("picture", &Image::m_picture);
        field("imageType", &Image::m_type);
        field("border", &Image::m_border);
        field("borderScale", &Image::m_borderScale);
        field("fillMethod", &Image::m_fillMethod);
        field("fillAmount", &Image::m_fillAmount);
        field("preserveAspect", &Image::m_preserveAspect);
    }

    const std::string& picture() const { return m_picture; }
    void SetPicture(std::string picture) { Change(m_picture, picture); }
    Type type() const { return m_type; }
    void SetType(Type type) { Change(m_type, type); }
    const Vector4& border() const { return m_border; }
    void SetBorder(const Vector4& border) { Change(m_border, border); }
    void SetBorderScale(float scale) { Change(m_borderScale, scale); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { Change(m_fillMethod, method); }
    float fillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { Change(m_preserveAspect, preserve); }

    /// Sizes the widget's RectTransform to the picture's pixels (one unit a pixel).
    void SetNativeSize(UiResources& resources);

    void BuildMesh(const GraphicFrame& frame, UiResources& resources, UiMesh& mesh) override;

private:
    void BuildSliced(const GraphicFrame& frame, const Rect& area, const Vector2& pictureSize, UiResources& resources,
                     UiMesh& mesh) const;
    /// Nine quads, the middle in colours alone where it is a plain colour or a blend.
    void BuildSlicedPieces(const GraphicFrame& frame, const Rect& area, const Vector2& pictureSize, const Vector2& low,
                           const Vector2& high, UiResources& resources, UiMesh& mesh) const;
    void BuildRadial(const GraphicFrame& frame, const Rect& where, UiMesh& mesh) const;

    std::string m_picture;
    Type m_type = Type::Simple;
    Vector4 m_border{0.0f};
    float m_borderScale = 1.0f;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

void ReadField(const PropertyReader& properties, std::string_view key, Image::Type& type);
void ReadField(const PropertyReader& properties, std::string_view key, Image::FillMethod& method);

}  // namespace tw
