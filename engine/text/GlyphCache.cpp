/*
 * Supplies glyph images and advances on demand, keeping each result in a map so the font library
 * is asked once per key. Image() fills the one-channel atlas and OutlinedImage() the two-channel
 * one, while Advance() leaves both atlases alone. Entries are not erased here and unordered_map
 * nodes do not move on rehash, so the references handed out stay valid while the cache lives.
 */
#include "engine/text/GlyphCache.h"

#include <vector>

namespace tw::text {

// Mixes the same four fields that equality compares, wrapping modulo 2^64. A collision only costs
// an extra key comparison.
size_t GlyphCache::KeyHash::operator()(const GlyphImageKey& key) const {
    uint64_t packed = key.glyphIndex;
    packed = packed * 1000003u + key.font.value;
    packed = packed * 1000003u + static_cast<uint64_t>(key.pixelSize);
    packed = packed * 1000003u + static_cast<uint64_t>(key.outline64);
    return std::hash<uint64_t>{}(packed);
}

// Both atlases get the same page size, which LayoutText relies on when it scales quads from either
// one by atlas().pageSize().
GlyphCache::GlyphCache(FontLibrary& fonts, int atlasPageSize)
    : m_fonts(fonts), m_atlas(atlasPageSize), m_outlinedAtlas(atlasPageSize, 2) {}

const AtlasGlyph& GlyphCache::Image(const GlyphImageKey& key) {
    auto found = m_images.find(key);
    if (found != m_images.end()) return found->second;
    const GlyphBitmap bitmap =
        m_fonts.Rasterise(key.font, key.glyphIndex, key.pixelSize, static_cast<float>(key.outline64) / 64.0f);
    ++m_rasterised;
    AtlasGlyph glyph;
    glyph.metrics = bitmap.metrics;
    // A glyph with no pixels, such as a space, gets an empty rectangle and is still cached, so it
    // is not rasterised again.
    glyph.slot = m_atlas.Add(bitmap.metrics.width, bitmap.metrics.height, bitmap.coverage);
    return m_images.emplace(key, glyph).first->second;
}

float GlyphCache::Advance(FontId font, uint32_t glyphIndex, int pixelSize) {
    const GlyphImageKey key{font, glyphIndex, pixelSize, 0};
    auto found = m_advances.find(key);
    if (found != m_advances.end()) return found->second;
    const float advance = m_fonts.Measure(font, glyphIndex, pixelSize).advance;
    m_advances.emplace(key, advance);
    return advance;
}

const AtlasGlyph& GlyphCache::OutlinedImage(const GlyphImageKey& key) {
    auto found = m_outlinedImages.find(key);
    if (found != m_outlinedImages.end()) return found->second;
    const float width = static_cast<float>(key.outline64) / 64.0f;
    const GlyphBitmap outline = m_fonts.Rasterise(key.font, key.glyphIndex, key.pixelSize, width);
    const GlyphBitmap fill = m_fonts.Rasterise(key.font, key.glyphIndex, key.pixelSize, 0.0f);
    m_rasterised += 2;
    const GlyphMetrics& box = outline.metrics;
    std::vector<uint8_t> pixels(static_cast<size_t>(box.width) * static_cast<size_t>(box.height) * 2, 0);
    // Outline coverage goes to the odd bytes; the even ones stay zero wherever the fill below does
    // not reach.
    for (size_t i = 0; i < outline.coverage.size() && i * 2 < pixels.size(); ++i)
        pixels[i * 2 + 1] = outline.coverage[i];
    // The fill sits inside the outline's box by the bearings' difference.
    const int shiftX = fill.metrics.left - box.left;
    // Tops are measured upwards from the baseline, hence the reversed subtraction. With fill left
    // 2, top 20 and outline left -1, top 23, both shifts are 3.
    const int shiftY = box.top - fill.metrics.top;
    for (int row = 0; row < fill.metrics.height; ++row) {
        const int y = row + shiftY;
        if (y < 0 || y >= box.height) continue;
        for (int column = 0; column < fill.metrics.width; ++column) {
            const int x = column + shiftX;
            if (x < 0 || x >= box.width) continue;
            pixels[(static_cast<size_t>(y) * static_cast<size_t>(box.width) + static_cast<size_t>(x)) * 2] =
                fill.coverage[static_cast<size_t>(row) * static_cast<size_t>(fill.metrics.width) +
                              static_cast<size_t>(column)];
        }
    }
    AtlasGlyph glyph;
    glyph.metrics = box;
    glyph.slot = m_outlinedAtlas.Add(box.width, box.height, pixels);
    return m_outlinedImages.emplace(key, glyph).first->second;
}

}  // namespace tw::text
