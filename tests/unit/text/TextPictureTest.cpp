/*
 * Checks rendered text by looking at pixels. One test reads glyph coverage straight from the
 * atlas; the other paints styled text through TextCanvas, counts light and dark pixels, and saves
 * the picture for viewing. In both, the layout has to come first, because laying out text is what
 * puts its glyphs into the atlas that is then read.
 */
#include <gtest/gtest.h>

#include <string>

#include "TextCompositor.h"
#include "TextFixture.h"

namespace tw::text {
namespace {

class TextPictureTest : public test::TextFixture {};

TEST_F(TextPictureTest, EveryGlyphOfAChineseSentenceHasInk) {
    const std::string sentence = "点击开始游戏，收集钻石！";
    TextStyle style;
    const TextLayout layout = Layout(sentence, {0, 0, 1000, 100}, style);
    EXPECT_FALSE(layout.missingGlyphs);
    // The sentence has no spaces, so there should be one quad for each decoded character.
    ASSERT_EQ(layout.glyphs.size(), DecodeUtf8(sentence).size());
    const GlyphAtlas& atlas = m_glyphs.atlas();
    for (const GlyphQuad& quad : layout.glyphs) {
        SCOPED_TRACE(quad.character);
        EXPECT_GT(quad.width, 0);
        EXPECT_GT(quad.height, 0);
        const auto page = atlas.pagePixels(quad.page);
        const int size = atlas.pageSize();
        int inked = 0;
        for (int y = static_cast<int>(quad.v0 * static_cast<float>(size));
             y < static_cast<int>(quad.v1 * static_cast<float>(size)); ++y) {
            for (int x = static_cast<int>(quad.u0 * static_cast<float>(size));
                 x < static_cast<int>(quad.u1 * static_cast<float>(size)); ++x) {
                // Counts texels with more than half coverage. The limit of five or more is low
                // enough for small marks such as the full-width comma.
                inked += page[static_cast<size_t>(y * size + x)] > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 4);
    }
}

// Writes text-preview.png into the test's build folder: English and Chinese,
// white with a dark outline and shadow on a coloured button, at 36 and 72 px.
TEST_F(TextPictureTest, OutlinedTextOnAButtonDrawsWhiteInsideDarkOnTheColour) {
    test::TextCanvas canvas(720, 560, {40, 44, 60, 255});
    const test::Colour button{236, 120, 40, 255};
    const test::Colour white{255, 255, 255, 255};
    const test::Colour outline{40, 20, 10, 230};
    const struct {
        const char* text;
        TextRect rect;
        int pixelSize;
    } rows[] = {
        {"Tap to start 0123456789", {20, 20, 680, 70}, 36},
        {"点击开始游戏，收集钻石！", {20, 110, 680, 70}, 36},
        {"Level 12 完成!", {20, 200, 680, 110}, 72},
        {"收集钻石 ×25", {20, 330, 680, 110}, 72},
        {"Wrapped English and 中文混排的文字，自动换行。", {20, 460, 680, 90}, 36},
    };
    TextStyle style;
    style.horizontal = HorizontalAlign::Centre;
    style.vertical = VerticalAlign::Middle;
    style.outlineWidth = 3;
    int whiteInside = 0;
    int darkOnButton = 0;
    for (const auto& row : rows) {
        style.pixelSize = row.pixelSize;
        // Scales the outline with the text: 3 px at 36 px and 6 px at 72 px.
        style.outlineWidth = static_cast<float>(row.pixelSize) / 12.0f;
        const TextLayout layout = LayoutText(m_glyphs, m_latinFirst, row.text, row.rect, style);
        // The button goes down first, since text is blended over whatever is already on the
        // canvas.
        canvas.FillRect(row.rect, button);
        canvas.DrawStyled(m_glyphs.atlas(), layout, white, outline);
        const TextRect& ink = layout.inkBounds;
        for (int y = static_cast<int>(ink.y); y < static_cast<int>(ink.y + ink.height); ++y) {
            for (int x = static_cast<int>(ink.x); x < static_cast<int>(ink.x + ink.width); ++x) {
                // Pixel does no bounds check, so the ink must lie within the canvas; the rows
                // leave a margin on all sides.
                const test::Colour pixel = canvas.Pixel(x, y);
                whiteInside += pixel.red > 245 && pixel.green > 245 && pixel.blue > 245 ? 1 : 0;
                // The outline over the button comes to about red 59, green 30 and counts; the
                // shadow alone gives red 148 and does not. The canvas background (40, 44) would
                // count too, so the ink has to stay inside the button.
                darkOnButton += pixel.red < 80 && pixel.green < 60 ? 1 : 0;
            }
        }
        EXPECT_FALSE(layout.missingGlyphs) << row.text;
        EXPECT_TRUE(layout.fits) << row.text;
    }
    // The totals cover all five rows together, so they show that fill and outline were drawn, not
    // that a particular row is right.
    EXPECT_GT(whiteInside, 5000);
    EXPECT_GT(darkOnButton, 5000);
    // The folder is joined to the file name by literal concatenation, so the build must define it
    // as a quoted string.
    const Result<void> written = canvas.WritePng(TW_TEXT_PREVIEW_DIR "/text-preview.png");
    EXPECT_TRUE(written) << written.error();
}

}  // namespace
}  // namespace tw::text
