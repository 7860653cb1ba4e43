#include "engine/text/GlyphCache.h"

namespace tw::text {

size_t GlyphCache::KeyHash::operator()(const GlyphImageKey& key) const {
    uint64_t packed = key.glyphIndex;
    packed = packed * 1000003u + key.font.value;
    packed = packed * 1000003u + static_cast<uint64_t>(key.pixelSize);
    packed = packed * 1000003u + static_cast<uint64_t>(key.outline64);
    return std::hash<uint64_t>{}(packed);
}

GlyphCache::GlyphCache(FontLibrary& fonts, int atlasPageSize) : m_fonts(fonts), m_atlas(atlasPageSize) {}

const AtlasGlyph& GlyphCache::Image(const GlyphImageKey& key) {
    auto found = m_images.find(key);
    if (found != m_images.end()) return found->second;
    const GlyphBitmap bitmap =
        m_fonts.Rasterise(key.font, key.glyphIndex, key.pixelSize, static_cast<float>(key.outline64) / 64.0f);
    ++m_rasterised;
    AtlasGlyph glyph;
    glyph.metrics = bitmap.metrics;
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

}  // namespace tw::text
