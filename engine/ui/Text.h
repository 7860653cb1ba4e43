#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSettings.h"

namespace tw {

namespace text {
struct TextLayout;
}

/// A label: UTF-8 text set in the widget's rectangle. Sizes are canvas units; the
/// text is laid out and rasterised at the pixel size it is drawn (units times the
/// drawable's pixels per unit), so it stays crisp on a high-DPI screen. The font is
/// the game's (WenQuanYi Micro Hei) for Latin and Chinese alike, one look for both
/// languages, unless `fontFamily` names another; characters that family lacks
/// (Chinese) still come from the game's font.
///
/// The art's look is white text with a soft dark outline; a shadow (the text again,
/// offset, under the rest) lifts it off busy backgrounds.
///
///   auto& label = object.AddComponent<Text>();
///   label.SetText("开始游戏");
///   label.SetFontSize(64);
///   label.SetAlignment(Alignment::MiddleCenter);
///   label.SetOutline({0.1f, 0.1f, 0.2f, 0.8f}, 4);
class Text : public Graphic {
    TW_COMPONENT(Text)
public:
    template <class Field>
    static void ListFields(Field& field) {
        Graphic::ListFields(field);
        field("text", &Text::m_text);
        field("fontFamily", &Text::m_fontFamily);
        field("fontSize", &Text::m_fontSize);
        field("alignment", &Text::m_alignment);
        field("wrap", &Text::m_wrap);
        field("bestFit", &Text::m_bestFit);
        field("minSize", &Text::m_minSize);
        field("maxSize", &Text::m_maxSize);
        field("lineSpacing", &Text::m_lineSpacing);
        field("outlineColor", &Text::m_outlineColor);
        field("outlineWidth", &Text::m_outlineWidth);
        field("shadowColor", &Text::m_shadowColor);
        field("shadowOffset", &Text::m_shadowOffset);
        field("tabularDigits", &Text::m_tabularDigits);
    }

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { Change(m_text, text); }
    void SetFontFamily(std::string family) { Change(m_fontFamily, family); }
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { Change(m_fontSize, size); }
    void SetAlignment(Alignment alignment) { Change(m_alignment, alignment); }
    void SetWrap(bool wrap) { Change(m_wrap, wrap); }
    /// The largest size from `minSize` to `maxSize` (canvas units) at which the text fits.
    void SetBestFit(float minSize, float maxSize);
    void SetOutline(const Color& color, float width);
    /// A shadow colour with alpha 0 draws none.
    void SetShadow(const Color& color, const Vector2& offset);
    void SetTabularDigits(bool tabular) { Change(m_tabularDigits, tabular); }

    /// The size the last build set the text at, in drawable pixels (the chosen one with best fit).
    int drawnPixelSize() const { return m_drawnPixelSize; }

    void BuildMesh(const GraphicFrame& frame, UiResources& resources, UiMesh& mesh) override;

private:
    std::string m_text;
    std::string m_fontFamily;
    float m_fontSize = 48.0f;
    Alignment m_alignment = Alignment::MiddleCenter;
    bool m_wrap = true;
    bool m_bestFit = false;
    float m_minSize = 24.0f;
    float m_maxSize = 96.0f;
    float m_lineSpacing = 1.0f;
    Color m_outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float m_outlineWidth = 0.0f;
    Color m_shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 m_shadowOffset{0.0f, -4.0f};
    bool m_tabularDigits = false;
    int m_drawnPixelSize = 0;
};

}  // namespace tw
