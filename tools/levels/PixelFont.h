#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tw::levels {

/// A tiny built-in bitmap font for charts the tools write without a font file:
/// digits, latin letters, space and % . , - ( ) : /. Glyphs are 5 pixels wide and
/// 7 tall above the baseline, with two rows below it for descenders.
namespace pixel_font {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;
/// Rows above the baseline; the rest hold descenders.
inline constexpr int kCapHeight = 7;
/// Horizontal distance from one glyph to the next, in font pixels.
inline constexpr int kAdvance = kGlyphWidth + 1;

/// One row per font pixel row, top first; bit 4 is the leftmost column.
using GlyphRows = std::array<uint8_t, kGlyphHeight>;

/// The glyph for `character`, or nothing when the font lacks it.
std::optional<GlyphRows> FindGlyph(char character);

/// Width in image pixels of `text` drawn at `scale`, without a trailing gap.
int TextWidth(std::string_view text, int scale);
/// Height in image pixels of a line drawn at `scale`, descenders included.
inline int TextHeight(int scale) { return kGlyphHeight * scale; }

/// Paints one lit font pixel: a `size` x `size` square with its top-left corner at (x, y).
using PaintSquare = std::function<void(int x, int y, int size)>;

/// Draws `text` with its top-left corner at (x, y), each font pixel `scale` image
/// pixels square. A character the font lacks is drawn as a hollow box so it shows.
void DrawText(std::string_view text, int x, int y, int scale, const PaintSquare& paint);

}  // namespace pixel_font
}  // namespace tw::levels
