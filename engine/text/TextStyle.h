#pragma once

namespace tw::text {

enum class HorizontalAlign : unsigned char { Left, Centre, Right };
enum class VerticalAlign : unsigned char { Top, Middle, Bottom };
enum class Wrapping : unsigned char {
    None,     ///< lines end only at newlines
    ToWidth,  ///< lines also break where they would pass the rectangle's width
};
enum class Sizing : unsigned char {
    Fixed,    ///< always `pixelSize`
    BestFit,  ///< the largest size from `minPixelSize` to `maxPixelSize` at which the text fits
};
enum class Overflow : unsigned char {
    Visible,  ///< lines past the rectangle's height are laid out anyway
    Hidden,   ///< only the lines that fit the rectangle's height are kept
};
enum class Digits : unsigned char {
    Proportional,
    Tabular,  ///< every digit takes the advance of the widest, so counting numbers stay still
};

enum class OutlineImages : unsigned char {
    Apart,     ///< outline quads of their own, from the single-channel atlas, drawn under the glyphs
    WithFill,  ///< each outline quad carries its glyph too (GlyphCache::OutlinedImage)
};

/// How a text is set in its rectangle. Sizes are in pixels of the target the
/// quads are drawn to.
struct TextStyle {
    int pixelSize = 36;
    int minPixelSize = 36;
    int maxPixelSize = 72;
    Sizing sizing = Sizing::Fixed;
    /// A multiple of the first face's line height.
    float lineSpacing = 1.0f;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    Wrapping wrapping = Wrapping::ToWidth;
    Overflow overflow = Overflow::Visible;
    Digits digits = Digits::Proportional;
    /// Above 0: each glyph also gets an outline quad, the glyph grown by this many pixels.
    float outlineWidth = 0;
    OutlineImages outlineImages = OutlineImages::Apart;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace tw::text
