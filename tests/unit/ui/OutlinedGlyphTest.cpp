#include <gtest/gtest.h>

#include "engine/text/GlyphCache.h"
#include "engine/ui/UiResources.h"

namespace tw::test {
namespace {

/// One byte of an image in an atlas: pixel (x, y) of the image, channel `channel`.
uint8_t Texel(const text::GlyphAtlas& atlas, const text::AtlasSlot& slot, int x, int y, int channel) {
    const auto row = static_cast<size_t>(slot.rect.y + y) * static_cast<size_t>(atlas.pageSize());
    const auto column = static_cast<size_t>(slot.rect.x + x);
    return atlas.pagePixels(
        slot.page)[(row + column) * static_cast<size_t>(atlas.channels()) + static_cast<size_t>(channel)];
}

// Text with an outline is drawn one quad a glyph: the shader reads the fill from the
// first channel and the outline from the second, so both must line up with the
// separate images they stand for.
TEST(OutlinedGlyphTest, OneImageHoldsTheOutlineAndTheFillInsideIt) {
    UiResources resources;
    text::GlyphCache& glyphs = resources.glyphs();
    const text::GlyphSource source = resources.fonts().FindGlyph(resources.Chain(""), U'钻');
    const text::GlyphImageKey outlineKey{source.font, source.glyphIndex, 40, 3 * 64};
    const text::AtlasGlyph paired = glyphs.OutlinedImage(outlineKey);
    const text::AtlasGlyph outline = glyphs.Image(outlineKey);
    const text::AtlasGlyph fill = glyphs.Image({source.font, source.glyphIndex, 40, 0});
    ASSERT_FALSE(paired.slot.rect.empty());
    EXPECT_EQ(paired.metrics.left, outline.metrics.left);
    EXPECT_EQ(paired.metrics.top, outline.metrics.top);
    ASSERT_EQ(paired.slot.rect.width, outline.slot.rect.width);
    ASSERT_EQ(paired.slot.rect.height, outline.slot.rect.height);

    const text::GlyphAtlas& pairs = glyphs.outlinedAtlas();
    const text::GlyphAtlas& singles = glyphs.atlas();
    int outlineMismatches = 0;
    for (int y = 0; y < outline.slot.rect.height; ++y) {
        for (int x = 0; x < outline.slot.rect.width; ++x) {
            outlineMismatches += Texel(pairs, paired.slot, x, y, 1) != Texel(singles, outline.slot, x, y, 0);
        }
    }
    EXPECT_EQ(outlineMismatches, 0);
    const int shiftX = fill.metrics.left - outline.metrics.left;
    const int shiftY = outline.metrics.top - fill.metrics.top;
    EXPECT_GT(shiftX, 0);
    EXPECT_GT(shiftY, 0);
    int fillMismatches = 0;
    int inked = 0;
    for (int y = 0; y < fill.slot.rect.height; ++y) {
        for (int x = 0; x < fill.slot.rect.width; ++x) {
            const uint8_t expected = Texel(singles, fill.slot, x, y, 0);
            fillMismatches += Texel(pairs, paired.slot, x + shiftX, y + shiftY, 0) != expected;
            inked += expected > 0;
        }
    }
    EXPECT_EQ(fillMismatches, 0);
    EXPECT_GT(inked, 100);
    EXPECT_EQ(Texel(pairs, paired.slot, 0, 0, 0), 0) << "no fill out in the outline's margin";
    const int rasterised = glyphs.rasterisedCount();
    glyphs.OutlinedImage(outlineKey);
    EXPECT_EQ(glyphs.rasterisedCount(), rasterised) << "made once and found again";
}

}  // namespace
}  // namespace tw::test
