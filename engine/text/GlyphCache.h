#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

namespace tw::text {

/// A glyph image in the atlas and where it sits around the pen (see GlyphMetrics).
struct AtlasGlyph {
    AtlasSlot slot;
    GlyphMetrics metrics;
};

/// What a glyph image shows: the glyph itself, or its outline of a given width.
struct GlyphImageKey {
    FontId font;
    uint32_t glyphIndex = 0;
    int pixelSize = 0;
    /// Outline width in 1/64 pixel; 0 for the glyph itself.
    int outline64 = 0;
    friend bool operator==(const GlyphImageKey&, const GlyphImageKey&) = default;
};

/// Glyph images rasterised on demand at the size they are drawn and packed into
/// one atlas; each (face, glyph, size, outline) is rasterised once and found
/// again after. Measures (advances) are cached apart, so laying out at many
/// sizes (best fit) rasterises nothing until quads are wanted.
///
///   tw::text::FontLibrary fonts;
///   tw::text::GlyphCache glyphs(fonts);
///   const tw::text::AtlasGlyph& image = glyphs.Image({font, glyphIndex, 36, 0});
///   // image.slot: page and pixels in glyphs.atlas(); image.metrics: bearings
class GlyphCache {
public:
    explicit GlyphCache(FontLibrary& fonts, int atlasPageSize = 1024);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const AtlasGlyph& Image(const GlyphImageKey& key);
    /// The glyph and its outline (`key.outline64` above 0) as one two-channel image
    /// in outlinedAtlas(): fill coverage first, outline coverage second, both over
    /// the outline's box, so an outlined glyph is one quad.
    const AtlasGlyph& OutlinedImage(const GlyphImageKey& key);
    /// The glyph's advance at a size, in pixels.
    float Advance(FontId font, uint32_t glyphIndex, int pixelSize);

    FontLibrary& fonts() { return m_fonts; }
    GlyphAtlas& atlas() { return m_atlas; }
    const GlyphAtlas& atlas() const { return m_atlas; }
    GlyphAtlas& outlinedAtlas() { return m_outlinedAtlas; }
    /// How many images have been rasterised so far (each once).
    int rasterisedCount() const { return m_rasterised; }

private:
    struct KeyHash {
        size_t operator()(const GlyphImageKey& key) const;
    };
    FontLibrary& m_fonts;
    GlyphAtlas m_atlas;
    GlyphAtlas m_outlinedAtlas;
    std::unordered_map<GlyphImageKey, AtlasGlyph, KeyHash> m_images;
    std::unordered_map<GlyphImageKey, AtlasGlyph, KeyHash> m_outlinedImages;
    std::unordered_map<GlyphImageKey, float, KeyHash> m_advances;
    int m_rasterised = 0;
};

}  // namespace tw::text
