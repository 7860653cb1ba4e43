/*
 * Lays text out in drawable pixels and turns the resulting glyphs into textured quads on the
 * widget's mesh. BuildMesh converts canvas-unit settings to pixels, runs the layout once, then
 * passes its quads to AddGlyphs for the shadow, if there is one, and again for the text itself.
 * AddGlyphs converts them back to canvas units to place them in the rectangle, and the frame maps
 * the corners to their final pixels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/common.hpp>

#include "engine/text/TextLayout.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiResources.h"

namespace tw {

namespace {

int ToPixelSize(float units, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

// Relies on Alignment being listed row by row, three columns to a row, in the same order as the
// two layout enums. Value 5 gives column 2 and row 1.
text::TextStyle StyleFor(Alignment alignment) {
    text::TextStyle style;
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    style.horizontal = static_cast<text::HorizontalAlign>(column);
    style.vertical = static_cast<text::VerticalAlign>(row);
    return style;
}

/// Glyph quads (pixels down from the rectangle's top left) onto the widget, `shift`
/// pixels across and up; `outline` is only drawn from an outlined glyph page.
void AddGlyphs(UiMesh& mesh, const GraphicFrame& frame, std::span<const text::GlyphQuad> quads, UiTexture::Kind pages,
               const PackedColor& color, const PackedColor& outline, const Vector2& shift) {
    const Rect& area = frame.rect;
    const float unitsPerPixel = 1.0f / frame.pixelsPerUnit;
    // Glyphs sit on whole pixels of the layout; the rectangle's corner is moved onto a
    // whole drawable pixel too, so each texel lands on one pixel.
    const Vector2 corner = frame.ToPixels({area.min.x, area.max.y});
    // The correction is found in pixels and turned back into units: a corner at pixel 10.3 rounds
    // to 10, so at 2 pixels per unit the glyphs move by -0.15 units.
    const Vector2 snap = (glm::round(corner) - corner) * unitsPerPixel;
    for (const text::GlyphQuad& quad : quads) {
        // Chosen per glyph, since one text may draw from several pages.
        mesh.Use({pages, {}, nullptr, quad.page});
        const float left = area.min.x + snap.x + (quad.x + shift.x) * unitsPerPixel;
        // Layout y grows downwards and canvas y upwards, hence the subtraction. With quad.y 10,
        // shift.y -4 and 2 pixels per unit, the glyph's top lies (10 + 4) / 2 = 7 units below the
        // snapped top edge.
        const float top = area.max.y + snap.y - (quad.y - shift.y) * unitsPerPixel;
        const Vector2 low{left, top - quad.height * unitsPerPixel};
        const Vector2 high{left + quad.width * unitsPerPixel, top};
        const Vector2 corners[4] = {frame.ToPixels(low), frame.ToPixels({low.x, high.y}), frame.ToPixels(high),
                                    frame.ToPixels({high.x, low.y})};
        // Page rows are stored top first, so v runs down the glyph.
        const Vector2 uvs[4] = {{quad.u0, quad.v1}, {quad.u0, quad.v0}, {quad.u1, quad.v0}, {quad.u1, quad.v1}};
        mesh.AddQuad(corners, uvs, color, outline);
    }
}

}  // namespace

void Text::SetBestFit(float minSize, float maxSize) {
    Change(m_bestFit, true);
    Change(m_minSize, minSize);
    Change(m_maxSize, maxSize);
}

void Text::SetOutline(const Color& color, float width) {
    Change(m_outlineColor, color);
    Change(m_outlineWidth, width);
}

void Text::SetShadow(const Color& color, const Vector2& offset) {
    Change(m_shadowColor, color);
    Change(m_shadowOffset, offset);
}

void Text::BuildMesh(const GraphicFrame& frame, UiResources& resources, UiMesh& mesh) {
    // Cleared first so that an empty text or a frame without scale reports 0 instead of the size
    // of an earlier build.
    m_drawnPixelSize = 0;
    if (m_text.empty() || frame.pixelsPerUnit <= 0.0f) return;
    const float ppu = frame.pixelsPerUnit;
    text::TextStyle style = StyleFor(m_alignment);
    style.pixelSize = ToPixelSize(m_fontSize, ppu);
    if (m_bestFit) {
        style.sizing = text::Sizing::BestFit;
        style.minPixelSize = ToPixelSize(m_minSize, ppu);
        // Keeps the range valid when the maximum is set below the minimum; both then equal the
        // minimum.
        style.maxPixelSize = std::max(style.minPixelSize, ToPixelSize(m_maxSize, ppu));
    }
    style.lineSpacing = m_lineSpacing;
    style.wrapping = m_wrap ? text::Wrapping::ToWidth : text::Wrapping::None;
    style.digits = m_tabularDigits ? text::Digits::Tabular : text::Digits::Proportional;
    const bool outlined = m_outlineWidth > 0.0f && m_outlineColor.a > 0.0f;
    if (outlined) {
        // A thin outline still gets one whole pixel: 0.3 units at 1 pixel per unit would otherwise
        // round to 0.
        style.outlineWidth = std::max(1.0f, std::round(m_outlineWidth * ppu));
        style.outlineImages = text::OutlineImages::WithFill;
    }
    const text::TextRect rect{0.0f, 0.0f, frame.rect.width() * ppu, frame.rect.height() * ppu};
    const text::TextLayout layout =
        text::LayoutText(resources.glyphs(), resources.Chain(m_fontFamily), m_text, rect, style);
    m_drawnPixelSize = layout.pixelSize;

    const PackedColor clear = Color{0.0f, 0.0f, 0.0f, 0.0f};
    // An outlined glyph is one quad of an outlined page: fill over outline.
    const UiTexture::Kind pages = outlined ? UiTexture::Kind::OutlinedGlyphPage : UiTexture::Kind::GlyphPage;
    const auto& drawn = outlined ? layout.outlines : layout.glyphs;
    if (m_shadowColor.a > 0.0f) {
        const PackedColor shadow = frame.Tint(m_shadowColor);
        // Added before the text so that it lies underneath. With an outline, fill and outline both
        // take the shadow colour, so the shadow has the full outlined shape. The offset is scaled
        // to pixels because AddGlyphs shifts in pixels.
        AddGlyphs(mesh, frame, drawn, pages, shadow, outlined ? shadow : clear, m_shadowOffset * ppu);
    }
    AddGlyphs(mesh, frame, drawn, pages, frame.Tint(m_color),
              outlined ? PackedColor(frame.Tint(m_outlineColor)) : clear, {0.0f, 0.0f});
}

}  // namespace tw
