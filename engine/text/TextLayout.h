#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextStyle.h"

namespace tw::text {

class GlyphCache;

/// A rectangle in target pixels, y down from the top left.
struct TextRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const TextRect&, const TextRect&) = default;
};

/// One glyph image to draw: where (target pixels, top left), and which part of
/// which atlas page (uv 0..1, v down, as the page's rows are stored).
struct GlyphQuad {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
    int page = 0;
    /// Which code point of the text the glyph draws.
    int character = 0;
};

/// A line's box: from the ascender down to the descender, as wide as its text
/// without the spaces it ends with; its glyphs are glyphs[firstGlyph, + glyphCount)
/// and its code points [firstCharacter, endCharacter), the newline left out.
struct LineBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float baseline = 0;
    int firstGlyph = 0;
    int glyphCount = 0;
    int firstCharacter = 0;
    int endCharacter = 0;
};

/// A text set in a rectangle.
struct TextLayout {
    /// The glyphs with ink, line by line, in reading order.
    std::vector<GlyphQuad> glyphs;
    /// The outline images, one for each of `glyphs` in the same order; empty when
    /// the style has no outline. Draw them first; with OutlineImages::WithFill they
    /// are pages of the glyph cache's outlined atlas and hold the glyphs too, so
    /// they are drawn alone.
    std::vector<GlyphQuad> outlines;
    std::vector<LineBox> lines;
    /// The box around every glyph's ink (outlines not included); empty and at the
    /// rectangle's corner when nothing has ink.
    TextRect inkBounds;
    /// The size the text was set at (the chosen one when best fitting).
    int pixelSize = 0;
    /// Every line lies within the rectangle and no word had to be cut.
    bool fits = true;
    /// Lines were left out (Overflow::Hidden).
    bool truncated = false;
    /// Some character has no glyph in any face of the chain.
    bool missingGlyphs = false;
};

/// Sets UTF-8 text in `rect`: glyphs from the chain (a character the first face
/// lacks comes from the next), kerning where a face has it, breaks at spaces and
/// between CJK characters (see FindBreaks), newlines, wrapping, alignment, line
/// spacing, best fit, overflow and tabular digits as `style` says. Glyph images
/// are rasterised into `glyphs`' atlas as needed; pen positions stay on whole
/// pixels, so glyphs are drawn crisp with one texel a pixel.
///
///   tw::text::TextStyle style;
///   style.horizontal = tw::text::HorizontalAlign::Centre;
///   style.vertical = tw::text::VerticalAlign::Middle;
///   style.outlineWidth = 3;
///   tw::text::TextLayout layout = tw::text::LayoutText(glyphs, chain, "点击开始游戏", {0, 0, 400, 120}, style);
///   // draw layout.outlines in a dark colour, layout.glyphs in white over them
///   // (a shadow: the glyphs again, offset, under the rest); upload the atlas's dirty region first
///
/// Layout costs a pass over the text per size tried; keep the result and lay out
/// again only when the text, style or rectangle change (TextBlock does).
TextLayout LayoutText(GlyphCache& glyphs, const FontChain& chain, std::string_view utf8, const TextRect& rect,
                      const TextStyle& style);

}  // namespace tw::text
