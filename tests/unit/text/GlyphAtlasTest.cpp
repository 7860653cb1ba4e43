/*
 * Checks how glyph images are packed into square atlas pages and how the glyph cache above reuses
 * them. Add returns a slot with a page and a rectangle, and widens that page's dirty region until
 * MarkUploaded clears it. Laying out text asks the cache for glyphs, which are drawn and added on
 * first use, and the quads keep the slots' page and texture coordinates. That works only while a
 * filled slot stays where it is, which the tests check on both levels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TextFixture.h"
#include "engine/text/GlyphAtlas.h"

namespace tw::text {
namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 10
// and one starting there are apart.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const AtlasRect& inner, const AtlasRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(GlyphAtlas, AFullPageOpensAnotherAndNothingOverlapsOrMoves) {
    GlyphAtlas atlas(64);
    std::vector<AtlasSlot> slots;
    std::vector<uint8_t> image;
    // Widths run from 5 to 11 and heights from 8 to 12. The 40 images cover 3160 of a page's 4096
    // pixels, so the second page comes from space lost in packing; fewer or smaller images might
    // all fit on one.
    for (int i = 0; i < 40; ++i) {
        const int width = 5 + i % 7, height = 8 + i % 5;
        // Filled with its own number from 1 to 40, so a pixel tells which image wrote it and
        // differs from zero.
        image.assign(static_cast<size_t>(width * height), static_cast<uint8_t>(i + 1));
        slots.push_back(atlas.Add(width, height, image));
        ASSERT_FALSE(slots.back().rect.empty()) << i;
    }
    EXPECT_GT(atlas.pageCount(), 1);
    for (size_t a = 0; a < slots.size(); ++a) {
        const AtlasRect& rect = slots[a].rect;
        EXPECT_TRUE(Inside(rect, {0, 0, 64, 64})) << a;
        EXPECT_TRUE(Inside(rect, atlas.dirtyRegion(slots[a].page))) << a;
        const auto page = atlas.pagePixels(slots[a].page);
        // Every image still holds its own pixels: later ones went elsewhere.
        EXPECT_EQ(page[static_cast<size_t>(rect.y * 64 + rect.x)], a + 1) << a;
        // The last pixel of the last row. Together with the first pixel above, it shows an
        // overwrite at either end of the rectangle.
        EXPECT_EQ(page[static_cast<size_t>((rect.y + rect.height - 1) * 64 + rect.x + rect.width - 1)], a + 1) << a;
        for (size_t b = a + 1; b < slots.size(); ++b) {
            EXPECT_FALSE(slots[a].page == slots[b].page && Overlap(rect, slots[b].rect)) << a << " and " << b;
        }
    }
}

TEST(GlyphAtlas, TheDirtyRegionCoversOnlyWhatWasAddedSinceTheUpload) {
    GlyphAtlas atlas(128);
    const std::vector<uint8_t> image(100, 255);
    atlas.Add(10, 10, image);
    atlas.MarkUploaded();
    EXPECT_TRUE(atlas.dirtyRegion(0).empty());
    const AtlasSlot second = atlas.Add(10, 10, image);
    const AtlasSlot third = atlas.Add(10, 10, image);
    const AtlasRect dirty = atlas.dirtyRegion(0);
    EXPECT_TRUE(Inside(second.rect, dirty));
    EXPECT_TRUE(Inside(third.rect, dirty));
    // 10 + 1 + 10 pixels wide and 10 high. The first image was uploaded already, so its area must
    // stay out.
    EXPECT_EQ(dirty.width * dirty.height, 21 * 10) << "two images and the gap between them";
}

TEST(GlyphAtlas, ImagesTooLargeForAPageOrEmptyGetNoRoom) {
    GlyphAtlas atlas(32);
    const std::vector<uint8_t> image(40 * 40, 255);
    EXPECT_TRUE(atlas.Add(40, 40, image).rect.empty());
    EXPECT_TRUE(atlas.Add(0, 10, image).rect.empty());
    // Both images were refused before a page was opened for them.
    EXPECT_EQ(atlas.pageCount(), 0);
}

class GlyphCacheTest : public test::TextFixture {};

TEST_F(GlyphCacheTest, EachGlyphIsRasterisedOncePerSizeAndOutline) {
    TextStyle style;
    style.outlineWidth = 2;
    const std::string sentence = "收集钻石 collect diamonds 收集";
    const TextLayout first = Layout(sentence, {0, 0, 2000, 200}, style);
    const int rasterised = m_glyphs.rasterisedCount();
    // 收集钻石 and c o l e t d i a m n s, each plain and outlined, and the space (no ink, no outline).
    EXPECT_EQ(rasterised, 2 * (4 + 11) + 1);
    m_glyphs.atlas().MarkUploaded();

    const TextLayout again = Layout(sentence, {0, 0, 2000, 200}, style);
    EXPECT_EQ(m_glyphs.rasterisedCount(), rasterised);
    EXPECT_TRUE(m_glyphs.atlas().dirtyRegion(0).empty()) << "nothing new to upload";
    ASSERT_EQ(again.glyphs.size(), first.glyphs.size());
    // Equal texture coordinates show that the second layout points at the images drawn for the
    // first.
    for (size_t i = 0; i < again.glyphs.size(); ++i) EXPECT_EQ(again.glyphs[i].u0, first.glyphs[i].u0);

    style.pixelSize = 48;
    Layout("钻", {0, 0, 2000, 200}, style);
    // The style still has its outline, so one new character costs two images, plain and outlined.
    EXPECT_EQ(m_glyphs.rasterisedCount(), rasterised + 2) << "a new size is a new image";
}

TEST_F(GlyphCacheTest, LayoutsKeepTheirPlaceWhenTheAtlasFillsUp) {
    // Pages this small hold roughly nine glyphs at 40 pixels, so the twelve characters below and
    // the two longer lines after them spill onto further pages.
    GlyphCache small(m_fonts, 128);
    TextStyle style;
    style.pixelSize = 40;
    const std::string sentence = "点击开始游戏，收集钻石！";
    const TextLayout first = LayoutText(small, m_wenQuanYi, sentence, {0, 0, 1000, 100}, style);
    for (const std::string more : {"天地玄黄宇宙洪荒日月盈昃辰宿列张", "寒来暑往秋收冬藏闰余成岁律吕调阳"}) {
        LayoutText(small, m_wenQuanYi, more, {0, 0, 1000, 100}, style);
    }
    EXPECT_GT(small.atlas().pageCount(), 1);
    const TextLayout again = LayoutText(small, m_wenQuanYi, sentence, {0, 0, 1000, 100}, style);
    ASSERT_EQ(again.glyphs.size(), first.glyphs.size());
    for (size_t i = 0; i < again.glyphs.size(); ++i) {
        // Page and coordinate are unchanged although pages were added in between, so a layout kept
        // from before the atlas grew can still be drawn.
        EXPECT_EQ(again.glyphs[i].page, first.glyphs[i].page);
        EXPECT_EQ(again.glyphs[i].v0, first.glyphs[i].v0);
    }
}

}  // namespace
}  // namespace tw::text
