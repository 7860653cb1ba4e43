/*
 * Turns characters into lines in three steps. ShapeText picks a face and glyph for each character
 * and finds the breaks, independent of size; MeasureText adds advances, kerning and digit offsets
 * for one pixel size; WrapLines cuts the result into lines. The arrays all run parallel to the
 * characters, so one index serves them all, and trying another size repeats only the last two
 * steps.
 */
#include "engine/text/LineWrapper.h"

#include <algorithm>
#include <cmath>

#include "engine/text/GlyphCache.h"

namespace tw::text {

namespace {

// Rounding in the measures must not push a line that fits onto two.
constexpr float kWidthTolerance = 0.01f;

bool IsDigit(char32_t point) { return point >= U'0' && point <= U'9'; }

}  // namespace

bool IsInvisible(char32_t point) { return (point < 0x20 && point != U'\t') || point == 0x7F; }

ShapedText ShapeText(FontLibrary& fonts, const FontChain& chain, std::u32string characters) {
    ShapedText text;
    text.characters = std::move(characters);
    text.sources.reserve(text.characters.size());
    for (char32_t point : text.characters) {
        // Tabs are set as spaces; line ends draw nothing.
        const char32_t drawn = point == U'\t' ? U' ' : point;
        text.sources.push_back(fonts.FindGlyph(chain, drawn));
        // Control characters are not drawn, so lacking a glyph for one must not count as missing.
        if (IsInvisible(point)) text.sources.back().missing = false;
    }
    text.breaks = FindBreaks(text.characters);
    return text;
}

// Invisible characters keep zeros in all three arrays, so later sums can include them harmlessly.
MeasuredText MeasureText(GlyphCache& glyphs, const ShapedText& text, int pixelSize, Digits digits) {
    const size_t count = text.characters.size();
    MeasuredText measured;
    measured.pixelSize = pixelSize;
    measured.advance.assign(count, 0.0f);
    measured.kerning.assign(count, 0.0f);
    measured.offset.assign(count, 0.0f);

    float digitAdvance = 0;
    if (digits == Digits::Tabular) {
        for (size_t i = 0; i < count; ++i) {
            if (!IsDigit(text.characters[i])) continue;
            // The first digit's face sets one advance for every digit in the text: the widest of
            // that face's 0 to 9, whichever digits occur, so a changing number keeps its width.
            const FontId font = text.sources[i].font;
            for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
                // A chain of this face alone keeps the lookup from falling back to another face.
                const uint32_t glyph = glyphs.fonts().FindGlyph(FontChain{{font}}, digit).glyphIndex;
                digitAdvance = std::max(digitAdvance, glyphs.Advance(font, glyph, pixelSize));
            }
            break;
        }
    }

    for (size_t i = 0; i < count; ++i) {
        const char32_t point = text.characters[i];
        if (IsInvisible(point)) continue;
        const GlyphSource& source = text.sources[i];
        float advance = glyphs.Advance(source.font, source.glyphIndex, pixelSize);
        // ShapeText gave the tab the space glyph, so a tab is four spaces wide wherever it stands;
        // there are no tab stops.
        if (point == U'\t') advance *= 4;
        const bool tabular = digits == Digits::Tabular && IsDigit(point);
        if (tabular) {
            // With a digit advance of 20, a "1" of advance 13 is shifted by round(3.5) = 4. Whole
            // pixels keep the image crisp.
            measured.offset[i] = std::round((digitAdvance - advance) / 2);
            advance = digitAdvance;
        }
        measured.advance[i] = advance;
        if (i == 0) continue;
        const GlyphSource& previous = text.sources[i - 1];
        const bool bothTabular = tabular && IsDigit(text.characters[i - 1]);
        // Kerning between two tabular digits would break their even columns, and glyph indices
        // from different faces cannot be looked up as a pair.
        if (!bothTabular && previous.font == source.font && !IsInvisible(text.characters[i - 1])) {
            measured.kerning[i] =
                glyphs.fonts().Kerning(source.font, previous.glyphIndex, source.glyphIndex, pixelSize);
        }
    }
    return measured;
}

namespace {

// Kerning before the first character is left out because it belongs to the pair split by the line
// break.
float VisibleWidth(const ShapedText& text, const MeasuredText& measured, size_t begin, size_t end) {
    while (end > begin && IsBreakingSpace(text.characters[end - 1])) --end;
    float width = 0;
    for (size_t i = begin; i < end; ++i) width += measured.advance[i] + (i > begin ? measured.kerning[i] : 0.0f);
    return width;
}

}  // namespace

// With advances of 10 and a width of 50, "aaa bbb" reaches 50 at the first b and 60 at the second.
// It breaks before the first b, giving a line of width 30 without its space, and the pen restarts
// at 10.
WrappedText WrapLines(const ShapedText& text, const MeasuredText& measured, Wrapping wrapping, float width) {
    WrappedText wrapped;
    const auto& characters = text.characters;
    const size_t count = characters.size();
    const auto emit = [&](size_t begin, size_t end) {
        size_t drawnEnd = end;
        while (drawnEnd > begin && (characters[drawnEnd - 1] == U'\n' || characters[drawnEnd - 1] == U'\r')) --drawnEnd;
        const float lineWidth = VisibleWidth(text, measured, begin, drawnEnd);
        wrapped.lines.push_back({begin, drawnEnd, lineWidth});
        wrapped.widestLine = std::max(wrapped.widestLine, lineWidth);
    };

    size_t start = 0;
    size_t lastBreak = 0;  // 0: none on this line yet
    float pen = 0;
    for (size_t i = 0; i < count; ++i) {
        if (text.breaks[i] == BreakBefore::Mandatory) {
            emit(start, i);
            start = i, lastBreak = 0, pen = 0;
        }
        if (text.breaks[i] == BreakBefore::Allowed && i > start) lastBreak = i;
        float step = measured.advance[i] + (i > start ? measured.kerning[i] : 0.0f);
        // Spaces never force a break; they run past the edge and the next visible character wraps
        // instead.
        const bool canOverflow = !IsBreakingSpace(characters[i]) && !IsInvisible(characters[i]);
        // Requiring i > start gives every line at least one character, however narrow the width.
        if (wrapping == Wrapping::ToWidth && canOverflow && i > start && pen + step > width + kWidthTolerance) {
            if (lastBreak > start) {
                emit(start, lastBreak);
                start = lastBreak;
            } else {
                emit(start, i);
                start = i;
                wrapped.cutWord = true;
            }
            lastBreak = 0;
            pen = 0;
            // Characters already passed move to the new line, so their width is summed again
            // without the kerning at its start. The step is recomputed because i itself may now
            // come first.
            for (size_t j = start; j < i; ++j) pen += measured.advance[j] + (j > start ? measured.kerning[j] : 0.0f);
            step = measured.advance[i] + (i > start ? measured.kerning[i] : 0.0f);
        }
        pen += step;
    }
    // Runs even for empty text, which therefore yields one empty line.
    emit(start, count);
    return wrapped;
}

}  // namespace tw::text
