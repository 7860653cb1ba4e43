/*
 * Opens font faces through FreeType and turns glyphs into pixel measures and coverage bitmaps.
 * OpenChain goes through OpenFamily to OpenFile, which alone adds to State::faces; a FontId is an
 * index into that list, and faces stay there until the destructor, so an id stays good for the
 * library's life. Calls that depend on size go through State::Sized first, because an FT_Face
 * holds one current size and one glyph slot that the next load overwrites.
 */
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <cstring>

namespace tw::text {

namespace {

// Light hinting snaps to the pixel grid vertically only, which keeps small
// interface text crisp without distorting Chinese strokes.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;

// FreeType counts these lengths in 64ths of a pixel, so 96 becomes 1.5.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// FT_Error_String returns null when FreeType is built without its error texts; the number is
// reported then.
std::string DescribeFreeTypeError(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

// A pixelSize of 0 means that no size has been set on the face yet.
struct Face {
    std::string path;
    int faceIndex = 0;
    FT_Face face = nullptr;
    int pixelSize = 0;
};

// Expects one byte a pixel, which both render modes used below produce. A glyph without ink, such
// as a space, gives no coverage but keeps its advance.
GlyphBitmap FromBitmap(const FT_Bitmap& bitmap, int left, int top, float advance) {
    GlyphBitmap out;
    out.metrics = {left, top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), advance};
    out.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows in FreeType's buffer lie `pitch` bytes apart, which may exceed the width, so each
        // row is copied alone to leave the result tightly packed.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(out.coverage.data() + static_cast<size_t>(row) * bitmap.width, source, bitmap.width);
    }
    return out;
}

}  // namespace

struct FontLibrary::State {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::vector<FontFamily> families;
    std::vector<Face> faces;

    // Sets the size only when it differs from the last one asked for. The id must come from this
    // library, as it indexes the list unchecked.
    FT_Face Sized(FontId font, int pixelSize) {
        Face& face = faces[font.value];
        if (face.pixelSize != pixelSize) {
            FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize));
            face.pixelSize = pixelSize;
        }
        return face.face;
    }
};

FontLibrary::FontLibrary(std::vector<FontFamily> families) : m_state(std::make_unique<State>()) {
    m_state->families = std::move(families);
    // A failed start is not reported here: the library stays null and OpenFile returns the error.
    // Without a stroker, Rasterise draws plain glyphs.
    if (FT_Init_FreeType(&m_state->library) == 0) FT_Stroker_New(m_state->library, &m_state->stroker);
}

FontLibrary::~FontLibrary() {
    // Faces and stroker belong to the library and must go before it, since FT_Done_FreeType also
    // frees what it still owns.
    for (Face& face : m_state->faces) FT_Done_Face(face.face);
    if (m_state->stroker) FT_Stroker_Done(m_state->stroker);
    if (m_state->library) FT_Done_FreeType(m_state->library);
}

Result<FontId> FontLibrary::OpenFile(const std::string& path, int faceIndex) {
    // Paths are compared as text, so two spellings of one file open it twice.
    for (size_t i = 0; i < m_state->faces.size(); ++i) {
        if (m_state->faces[i].path == path && m_state->faces[i].faceIndex == faceIndex) {
            return FontId{static_cast<uint16_t>(i)};
        }
    }
    if (!m_state->library) return Error{"FontLibrary: FreeType did not start, so " + path + " cannot be opened"};
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(m_state->library, path.c_str(), faceIndex, &face);
    if (error) {
        return Error{"FontLibrary: cannot open font " + path + " (face " + std::to_string(faceIndex) +
                     "): " + DescribeFreeTypeError(error)};
    }
    // A face with only fixed bitmap sizes is refused. It is closed here because it is not in the
    // list the destructor walks.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return Error{"FontLibrary: " + path + " (face " + std::to_string(faceIndex) + ") is not a scalable font"};
    }
    m_state->faces.push_back({path, faceIndex, face, 0});
    return FontId{static_cast<uint16_t>(m_state->faces.size() - 1)};
}

Result<FontId> FontLibrary::OpenFamily(std::string_view family) {
    for (const FontFamily& known : m_state->families) {
        // The match is exact, case included, and the first entry with the name is used.
        if (known.name != family) continue;
        Result<FontId> font = OpenFile(known.path, known.faceIndex);
        if (!font) return Error{"font family '" + known.name + "': " + font.error()};
        return font;
    }
    return Error{"FontLibrary: no font family named '" + std::string(family) + "'"};
}

// Faces opened before a failure stay open in the library, and a later call reuses them.
Result<FontChain> FontLibrary::OpenChain(const std::vector<std::string>& families) {
    FontChain chain;
    for (const std::string& family : families) {
        Result<FontId> font = OpenFamily(family);
        if (!font) return Error{font.error()};
        chain.faces.push_back(*font);
    }
    if (chain.faces.empty()) return Error{"FontLibrary: a font chain needs at least one family"};
    return chain;
}

GlyphSource FontLibrary::FindGlyph(const FontChain& chain, char32_t point) {
    for (FontId font : chain.faces) {
        // Index 0 is FreeType's answer for a character the face lacks, so the search moves on to
        // the next face. No pixel size is needed for this.
        const FT_UInt glyph = FT_Get_Char_Index(m_state->faces[font.value].face, point);
        if (glyph != 0) return {font, glyph, false};
    }
    return {chain.faces.empty() ? FontId{} : chain.faces.front(), 0, true};
}

FaceMetrics FontLibrary::Metrics(FontId font, int pixelSize) {
    const FT_Face face = m_state->Sized(font, pixelSize);
    const FT_Size_Metrics& metrics = face->size->metrics;
    return {FromFixed(metrics.ascender), FromFixed(metrics.descender), FromFixed(metrics.height)};
}

GlyphMetrics FontLibrary::Measure(FontId font, uint32_t glyphIndex, int pixelSize) {
    const FT_Face face = m_state->Sized(font, pixelSize);
    // A glyph that fails to load measures as all zeros, advance included.
    if (FT_Load_Glyph(face, glyphIndex, kLoadFlags) != 0) return {};
    const FT_GlyphSlot slot = face->glyph;
    const FT_Glyph_Metrics& metrics = slot->metrics;
    // The bitmap the rasteriser makes covers the outline's box snapped outwards.
    const auto floorPixel = [](FT_Pos value) { return static_cast<int>(std::floor(FromFixed(value))); };
    const auto ceilPixel = [](FT_Pos value) { return static_cast<int>(std::ceil(FromFixed(value))); };
    // For example, a bearing of 40 and a width of 500 (in 64ths) span 0.625 to 8.4375 pixels, so
    // left is 0, right is 9 and the width is 9.
    const int left = floorPixel(metrics.horiBearingX);
    const int right = ceilPixel(metrics.horiBearingX + metrics.width);
    const int top = ceilPixel(metrics.horiBearingY);
    const int bottom = floorPixel(metrics.horiBearingY - metrics.height);
    return {left, top, right - left, top - bottom, FromFixed(slot->advance.x)};
}

// `left` and `right` are glyph indexes as FindGlyph returns them, not characters; both must come
// from this one face.
float FontLibrary::Kerning(FontId font, uint32_t left, uint32_t right, int pixelSize) {
    const FT_Face face = m_state->Sized(font, pixelSize);
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector kerning{};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &kerning) != 0) return 0;
    return FromFixed(kerning.x);
}

bool FontLibrary::HasKerning(FontId font) const { return FT_HAS_KERNING(m_state->faces[font.value].face); }

GlyphBitmap FontLibrary::Rasterise(FontId font, uint32_t glyphIndex, int pixelSize, float outlineWidth) {
    const FT_Face face = m_state->Sized(font, pixelSize);
    if (FT_Load_Glyph(face, glyphIndex, kLoadFlags) != 0) return {};
    const FT_GlyphSlot slot = face->glyph;
    // The advance is that of the plain glyph, so an outline does not change how far the pen moves.
    const float advance = FromFixed(slot->advance.x);
    if (outlineWidth <= 0 || slot->format != FT_GLYPH_FORMAT_OUTLINE || !m_state->stroker) {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return {};
        return FromBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top, advance);
    }
    // FT_Get_Glyph copies the glyph out of the slot; this copy is ours to free.
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != 0) return {};
    // The stroker takes its radius in 64ths of a pixel: a width of 1.5 becomes 96.
    FT_Stroker_Set(m_state->stroker, static_cast<FT_Fixed>(std::lround(outlineWidth * 64.0f)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // The outer border alone, filled: the glyph grown all round.
    GlyphBitmap out;
    // Each call, when it succeeds, frees the glyph it was given and puts the new one in its place;
    // when it fails, it leaves the old one. So `glyph` always holds exactly one object to release,
    // and the cast below is reached only once it is a bitmap.
    if (FT_Glyph_StrokeBorder(&glyph, m_state->stroker, 0, 1) == 0 &&
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        out = FromBitmap(bitmap->bitmap, bitmap->left, bitmap->top, advance);
    }
    FT_Done_Glyph(glyph);
    return out;
}

std::string FontLibrary::FaceName(FontId font) const {
    const FT_Face face = m_state->faces[font.value].face;
    // Either name can be null in a face, and a std::string must not be built from null.
    std::string name = face->family_name ? face->family_name : "";
    if (face->style_name) name += std::string(" ") + face->style_name;
    return name;
}

int FontLibrary::faceCount() const { return static_cast<int>(m_state->faces.size()); }

}  // namespace tw::text
