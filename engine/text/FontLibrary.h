#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/text/FontFamilies.h"

namespace tw::text {

/// One opened face of a FontLibrary.
struct FontId {
    uint16_t value = 0;
    friend bool operator==(FontId, FontId) = default;
};

/// Faces tried in order for each character: a glyph the first lacks comes from
/// the next.
struct FontChain {
    std::vector<FontId> faces;
};

/// Which face draws a character, and with which of its glyphs.
struct GlyphSource {
    FontId font;
    uint32_t glyphIndex = 0;
    /// No face of the chain has the character: glyph 0 of the first face (its
    /// missing-glyph box) stands in.
    bool missing = false;
};

/// A face's vertical measures at a pixel size, in pixels (y up from the baseline).
struct FaceMetrics {
    float ascender = 0;
    float descender = 0;  ///< negative: below the baseline
    float lineHeight = 0;
};

/// Where a glyph's ink sits around the pen: left of the pen to its first column
/// and up from the baseline to its top row, in whole pixels; and how far the pen
/// moves after it.
struct GlyphMetrics {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    float advance = 0;
};

/// A rasterised glyph: one coverage byte a pixel, top row first.
struct GlyphBitmap {
    GlyphMetrics metrics;
    std::vector<uint8_t> coverage;
};

/// Fonts through FreeType. Each file and face is opened once and kept for the
/// library's life; families are found by name in a table of packaged system font
/// paths. Glyphs load with light hinting (vertical only): small interface text
/// stays crisp on its baseline and keeps its shapes.
///
///   tw::text::FontLibrary fonts;                                  // packaged families
///   auto chinese = fonts.OpenFamily("WenQuanYi Micro Hei");
///   if (!chinese) return tw::Error{"Menu: " + chinese.error()};
///   auto latin = fonts.OpenFamily("DejaVu Sans");
///   tw::text::FontChain chain{{*latin, *chinese}};               // DejaVu first, Chinese from WenQuanYi
///   tw::text::GlyphSource source = fonts.FindGlyph(chain, U'钻');
///
/// Not thread safe: a face keeps the pixel size it was last asked for.
class FontLibrary {
public:
    explicit FontLibrary(std::vector<FontFamily> families = PackagedFontFamilies());
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    /// The face `faceIndex` of a TTF or TTC file, opened on the first call and the
    /// same id after; an error naming the path when it cannot be opened.
    Result<FontId> OpenFile(const std::string& path, int faceIndex = 0);
    /// A family of the table by name; an error for a name the table lacks or a
    /// file that is not where the table says.
    Result<FontId> OpenFamily(std::string_view family);
    /// The families in order, as a fallback chain; the first that fails is the error.
    Result<FontChain> OpenChain(const std::vector<std::string>& families);

    GlyphSource FindGlyph(const FontChain& chain, char32_t point);
    FaceMetrics Metrics(FontId font, int pixelSize);
    /// Measures without rasterising.
    GlyphMetrics Measure(FontId font, uint32_t glyphIndex, int pixelSize);
    /// The pen adjustment between two glyphs of one face, in pixels; 0 for a face
    /// without kerning.
    float Kerning(FontId font, uint32_t left, uint32_t right, int pixelSize);
    bool HasKerning(FontId font) const;
    /// The glyph's coverage; with `outlineWidth` above 0, its outline instead: the
    /// glyph grown by that many pixels all round (drawn under the glyph, in a dark
    /// colour, it makes the soft outline).
    GlyphBitmap Rasterise(FontId font, uint32_t glyphIndex, int pixelSize, float outlineWidth = 0);
    /// "family style" as the face names itself.
    std::string FaceName(FontId font) const;
    int faceCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace tw::text
