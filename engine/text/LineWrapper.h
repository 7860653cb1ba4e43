#pragma once
#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/TextStyle.h"

namespace tw::text {

class GlyphCache;

/// A text's characters with the face and glyph that draw each one.
struct ShapedText {
    std::u32string characters;
    std::vector<GlyphSource> sources;
    std::vector<BreakBefore> breaks;
};

/// The characters' advances at one size: `advance[i]` moves the pen after i,
/// `kerning[i]` adjusts it before i when i follows i - 1 on a line, and
/// `offset[i]` centres a tabular digit in its advance.
struct MeasuredText {
    int pixelSize = 0;
    std::vector<float> advance;
    std::vector<float> kerning;
    std::vector<float> offset;
};

/// One line: characters [begin, end), newline excluded, and its width without
/// the spaces it ends with.
struct WrappedLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

struct WrappedText {
    std::vector<WrappedLine> lines;
    float widestLine = 0;
    /// A word longer than the width had to be cut between two letters.
    bool cutWord = false;
};

/// Control characters (newlines among them, tabs not): they draw nothing and take no room.
bool IsInvisible(char32_t point);

ShapedText ShapeText(FontLibrary& fonts, const FontChain& chain, std::u32string characters);
MeasuredText MeasureText(GlyphCache& glyphs, const ShapedText& text, int pixelSize, Digits digits);
/// Greedy: each line takes as much as fits, ending at the last break allowed;
/// a line always holds at least one character.
WrappedText WrapLines(const ShapedText& text, const MeasuredText& measured, Wrapping wrapping, float width);

}  // namespace tw::text
