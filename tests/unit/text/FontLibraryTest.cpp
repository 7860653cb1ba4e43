/*
 * Opens real font files by path, by family and as a fallback chain, then looks up glyphs in them
 * and draws them. A family leads to a file and face index, an open face to a FontId, and a chain
 * of ids to the glyph that Rasterise turns into a bitmap. Apart from the first test, these need
 * DejaVu Sans or WenQuanYi Micro Hei installed, and they assert that opening worked before using
 * the result.
 */
#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"

namespace tw::text {
namespace {

TEST(FontLibrary, AMissingFontFileIsAnErrorNamingItsPath) {
    // Listing a family whose file does not exist is accepted; the error appears only when the
    // family is opened.
    FontLibrary fonts({{"Gone Sans", "/usr/share/fonts/truetype/gone/GoneSans.ttf", 0}});
    Result<FontId> byPath = fonts.OpenFile("/nowhere/Missing.ttf");
    ASSERT_FALSE(byPath);
    EXPECT_NE(byPath.error().find("/nowhere/Missing.ttf"), std::string::npos) << byPath.error();

    Result<FontId> byFamily = fonts.OpenFamily("Gone Sans");
    ASSERT_FALSE(byFamily);
    EXPECT_NE(byFamily.error().find("/usr/share/fonts/truetype/gone/GoneSans.ttf"), std::string::npos)
        << byFamily.error();
    // The error names the family as well as the path, so a bad table entry can be told from a bad
    // path.
    EXPECT_NE(byFamily.error().find("Gone Sans"), std::string::npos) << byFamily.error();

    Result<FontId> unknown = fonts.OpenFamily("Comic Sans");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error().find("Comic Sans"), std::string::npos) << unknown.error();

    Result<FontChain> chain = fonts.OpenChain({"Gone Sans"});
    EXPECT_FALSE(chain);
    // Failed opens leave no face behind.
    EXPECT_EQ(fonts.faceCount(), 0);
}

TEST(FontLibrary, PackagedFamiliesOpenOnceEachAndTheCollectionsFacesApart) {
    FontLibrary fonts;
    Result<FontId> first = fonts.OpenFamily("WenQuanYi Micro Hei");
    Result<FontId> again = fonts.OpenFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0);
    Result<FontId> mono = fonts.OpenFamily("WenQuanYi Micro Hei Mono");
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(again) << again.error();
    ASSERT_TRUE(mono) << mono.error();
    // The family and the path with face 0 lead to the same face, so three opens give two faces;
    // the mono family gets an id of its own.
    EXPECT_EQ(*first, *again);
    EXPECT_FALSE(*first == *mono);
    EXPECT_EQ(fonts.faceCount(), 2);
    EXPECT_EQ(fonts.FaceName(*first), "WenQuanYi Micro Hei Regular");
    EXPECT_EQ(fonts.FaceName(*mono), "WenQuanYi Micro Hei Mono Regular");
}

TEST(FontLibrary, AGlyphTheFirstFaceLacksComesFromTheNextAndTheBoxOnlyWhenNoneHasIt) {
    FontLibrary fonts;
    Result<FontChain> chain = fonts.OpenChain({"DejaVu Sans", "WenQuanYi Micro Hei"});
    ASSERT_TRUE(chain) << chain.error();
    const FontId dejaVu = chain->faces[0];
    const FontId wenQuanYi = chain->faces[1];

    const GlyphSource latin = fonts.FindGlyph(*chain, U'A');
    EXPECT_EQ(latin.font, dejaVu);
    EXPECT_FALSE(latin.missing);

    // Guards the next check: if the first face had this character, the chain would stop there and
    // prove nothing about falling back. Index 0 is the font's glyph for characters it lacks.
    ASSERT_EQ(fonts.FindGlyph(FontChain{{dejaVu}}, U'钻').glyphIndex, 0u) << "DejaVu has no Chinese";
    const GlyphSource chinese = fonts.FindGlyph(*chain, U'钻');
    EXPECT_EQ(chinese.font, wenQuanYi);
    EXPECT_NE(chinese.glyphIndex, 0u);
    EXPECT_FALSE(chinese.missing);

    const GlyphSource nowhere = fonts.FindGlyph(*chain, U'\uE000');  // private use: in neither face
    EXPECT_TRUE(nowhere.missing);
    // When no face has the character, the first face in the chain supplies the box.
    EXPECT_EQ(nowhere.font, dejaVu);
    EXPECT_EQ(nowhere.glyphIndex, 0u);
    EXPECT_FALSE(fonts.Rasterise(nowhere.font, nowhere.glyphIndex, 36).coverage.empty()) << "the box has ink";
}

TEST(FontLibrary, AnOutlineIsTheGlyphGrownAllRound) {
    FontLibrary fonts;
    Result<FontId> font = fonts.OpenFamily("WenQuanYi Micro Hei");
    ASSERT_TRUE(font) << font.error();
    const uint32_t glyph = fonts.FindGlyph(FontChain{{*font}}, U'钻').glyphIndex;
    const GlyphBitmap plain = fonts.Rasterise(*font, glyph, 36);
    const GlyphBitmap outline = fonts.Rasterise(*font, glyph, 36, 3);
    ASSERT_FALSE(plain.coverage.empty());
    // An outline of 3 adds 3 pixels on both sides, so width and height grow by 6, the left edge
    // moves 3 left and the top 3 up. The tolerances allow for rounding at the edges.
    EXPECT_NEAR(outline.metrics.width, plain.metrics.width + 6, 2);
    EXPECT_NEAR(outline.metrics.height, plain.metrics.height + 6, 2);
    EXPECT_NEAR(outline.metrics.left, plain.metrics.left - 3, 1);
    EXPECT_NEAR(outline.metrics.top, plain.metrics.top + 3, 1);
    // The advance must match exactly, or outlined text would be spaced differently from the plain
    // text it surrounds.
    EXPECT_EQ(outline.metrics.advance, plain.metrics.advance);
}

}  // namespace
}  // namespace tw::text
