/*
 * Sets a text in a rectangle and produces one quad for each glyph with ink. The text is decoded
 * and shaped once, then measured and wrapped for each size tried; the chosen size is set again,
 * surplus lines are dropped, and the rest are aligned and turned into quads. Trial sizes only need
 * advances, so glyph images enter the atlases in the final loop alone. That loop can add pages and
 * dirty regions, so upload after layout and before drawing.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/GlyphCache.h"
#include "engine/text/LineWrapper.h"
#include "engine/text/Utf8.h"

namespace tw::text {

namespace {

// Fits also uses this for the width, because WrapLines lets a line run over by the same 0.01.
constexpr float kHeightTolerance = 0.01f;

/// A wrapped text at one size with the block's vertical measures.
struct SetText {
    MeasuredText measured;
    WrappedText wrapped;
    FaceMetrics face;
    float pitch = 0;  // baseline to baseline
    // The descender is negative below the baseline, so subtracting it adds height. Three lines
    // with pitch 40, ascender 30 and descender -8 take 2 * 40 + 38 = 118.
    float blockHeight(size_t lineCount) const {
        if (lineCount == 0) return 0;
        return static_cast<float>(lineCount - 1) * pitch + (face.ascender - face.descender);
    }
};

SetText SetAtSize(GlyphCache& glyphs, const ShapedText& text, FontId primary, int pixelSize, const TextRect& rect,
                  const TextStyle& style) {
    SetText set;
    set.measured = MeasureText(glyphs, text, pixelSize, style.digits);
    set.wrapped = WrapLines(text, set.measured, style.wrapping, rect.width);
    // Line metrics come from the first face of the chain even where a fallback face draws the
    // characters, so spacing stays even.
    set.face = glyphs.fonts().Metrics(primary, pixelSize);
    // A whole pitch added to a rounded first baseline keeps every baseline on a whole pixel.
    set.pitch = std::round(set.face.lineHeight * style.lineSpacing);
    return set;
}

// A cut word counts as not fitting even when all lines lie inside, so best fit goes on to smaller
// sizes that may keep it whole.
bool Fits(const SetText& set, const TextRect& rect) {
    return !set.wrapped.cutWord && set.wrapped.widestLine <= rect.width + kHeightTolerance &&
           set.blockHeight(set.wrapped.lines.size()) <= rect.height + kHeightTolerance;
}

// The bearing top points up while y points down, hence the subtraction. On a 1024 page, a
// rectangle at x 256 and 32 wide gives u from 0.25 to 0.28125.
GlyphQuad Quad(const AtlasGlyph& image, float penX, float baseline, int pageSize, int character) {
    const float scale = 1.0f / static_cast<float>(pageSize);
    const AtlasRect& rect = image.slot.rect;
    GlyphQuad quad;
    quad.x = penX + static_cast<float>(image.metrics.left);
    quad.y = baseline - static_cast<float>(image.metrics.top);
    quad.width = static_cast<float>(rect.width);
    quad.height = static_cast<float>(rect.height);
    quad.u0 = static_cast<float>(rect.x) * scale;
    quad.v0 = static_cast<float>(rect.y) * scale;
    quad.u1 = static_cast<float>(rect.x + rect.width) * scale;
    quad.v1 = static_cast<float>(rect.y + rect.height) * scale;
    quad.page = image.slot.page;
    quad.character = character;
    return quad;
}

}  // namespace

TextLayout LayoutText(GlyphCache& glyphs, const FontChain& chain, std::string_view utf8, const TextRect& rect,
                      const TextStyle& style) {
    TextLayout layout;
    layout.inkBounds = {rect.x, rect.y, 0, 0};
    if (chain.faces.empty()) {
        layout.fits = false;
        return layout;
    }
    const FontId primary = chain.faces.front();
    const ShapedText text = ShapeText(glyphs.fonts(), chain, DecodeUtf8(utf8));

    // Best fit: halve the range of sizes; the text fits at the smallest or is
    // set there anyway and overflows.
    int pixelSize = std::max(style.pixelSize, 1);
    if (style.sizing == Sizing::BestFit) {
        int low = std::max(style.minPixelSize, 1);
        // Raising the maximum to at least the minimum makes the search try one size or more.
        int high = std::max(style.maxPixelSize, low);
        pixelSize = low;
        while (low <= high) {
            // The search relies on every size below a fitting one fitting too. From 10 to 40 with
            // 22 the largest that fits, it tries 25, 17, 21, 23 and 22.
            const int middle = low + (high - low) / 2;
            if (Fits(SetAtSize(glyphs, text, primary, middle, rect, style), rect)) {
                pixelSize = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    const SetText set = SetAtSize(glyphs, text, primary, pixelSize, rect, style);
    layout.pixelSize = pixelSize;
    // Judged on all the lines before any are hidden, so a truncated layout still reports that it
    // did not fit.
    layout.fits = Fits(set, rect);

    std::vector<WrappedLine> lines = set.wrapped.lines;
    if (style.overflow == Overflow::Hidden && set.blockHeight(lines.size()) > rect.height + kHeightTolerance) {
        // Whole lines go from the end, possibly all of them. With height 100, pitch 40 and a line
        // height of 38, two lines take 78 and a third would take 118, so two stay.
        size_t kept = 0;
        while (kept < lines.size() && set.blockHeight(kept + 1) <= rect.height + kHeightTolerance) ++kept;
        lines.resize(kept);
        layout.truncated = true;
    }

    // Uses the kept lines only, so alignment places what is drawn. A block taller than the
    // rectangle makes the spare height negative: Middle spills over both edges and Bottom over the
    // top.
    const float blockHeight = set.blockHeight(lines.size());
    float top = rect.y;
    if (style.vertical == VerticalAlign::Middle) top += (rect.height - blockHeight) / 2;
    if (style.vertical == VerticalAlign::Bottom) top += rect.height - blockHeight;
    const float firstBaseline = std::round(top + set.face.ascender);

    // Whole 64ths make the width an exact cache key: 1.5 becomes 96. Negative widths, and those
    // below 1/128, become 0 and draw no outline.
    const int outline64 = static_cast<int>(std::lround(std::max(style.outlineWidth, 0.0f) * 64.0f));
    const int pageSize = glyphs.atlas().pageSize();
    float inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const WrappedLine& line = lines[lineIndex];
        const float baseline = firstBaseline + static_cast<float>(lineIndex) * set.pitch;
        float x = rect.x;
        if (style.horizontal == HorizontalAlign::Centre) x += (rect.width - line.width) / 2;
        if (style.horizontal == HorizontalAlign::Right) x += rect.width - line.width;
        x = std::round(x);

        LineBox box;
        box.x = x;
        box.y = baseline - set.face.ascender;
        box.width = line.width;
        box.height = set.face.ascender - set.face.descender;
        box.baseline = baseline;
        box.firstGlyph = static_cast<int>(layout.glyphs.size());
        box.firstCharacter = static_cast<int>(line.begin);
        box.endCharacter = static_cast<int>(line.end);

        float pen = x;
        for (size_t i = line.begin; i < line.end; ++i) {
            // The pen adds the same kerning and advances that WrapLines summed, so the drawn line
            // matches the width used to align it.
            if (i > line.begin) pen += set.measured.kerning[i];
            if (IsInvisible(text.characters[i])) continue;
            const GlyphSource& source = text.sources[i];
            layout.missingGlyphs = layout.missingGlyphs || source.missing;
            const AtlasGlyph& image = glyphs.Image({source.font, source.glyphIndex, pixelSize, 0});
            // A space has no ink and gets no quad, but the pen still moves past it below.
            if (!image.slot.rect.empty()) {
                // The offset moves the image alone; the pen keeps the full tabular advance.
                const float glyphPen = pen + set.measured.offset[i];
                const GlyphQuad quad = Quad(image, glyphPen, baseline, pageSize, static_cast<int>(i));
                // The first quad seeds the bounds; starting from zero would stretch the box to the
                // origin.
                if (layout.glyphs.empty()) {
                    inkLeft = quad.x, inkTop = quad.y, inkRight = quad.x + quad.width, inkBottom = quad.y + quad.height;
                }
                inkLeft = std::min(inkLeft, quad.x);
                inkTop = std::min(inkTop, quad.y);
                inkRight = std::max(inkRight, quad.x + quad.width);
                inkBottom = std::max(inkBottom, quad.y + quad.height);
                layout.glyphs.push_back(quad);
                // Added only alongside a glyph quad, so both lists share their indices.
                if (outline64 > 0) {
                    const GlyphImageKey key{source.font, source.glyphIndex, pixelSize, outline64};
                    const AtlasGlyph& outline =
                        style.outlineImages == OutlineImages::WithFill ? glyphs.OutlinedImage(key) : glyphs.Image(key);
                    layout.outlines.push_back(Quad(outline, glyphPen, baseline, pageSize, static_cast<int>(i)));
                }
            }
            pen += set.measured.advance[i];
        }
        box.glyphCount = static_cast<int>(layout.glyphs.size()) - box.firstGlyph;
        layout.lines.push_back(box);
    }
    if (!layout.glyphs.empty()) layout.inkBounds = {inkLeft, inkTop, inkRight - inkLeft, inkBottom - inkTop};
    return layout;
}

}  // namespace tw::text
