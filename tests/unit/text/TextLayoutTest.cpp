/*
 * Checks how text is broken into lines, sized, aligned, spaced, kerned and outlined, and when a
 * TextBlock repeats that work. The tests lay out short strings in known rectangles and compare
 * line text, boxes and quads with widths measured from the real fonts, so the expected numbers
 * follow the font's metrics. Several of them rely on the default style being 36 px. Exact
 * comparisons are used where values must be identical, and small tolerances where positions are
 * rounded to pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TextFixture.h"
#include "engine/text/TextBlock.h"

namespace tw::text {
namespace {

class TextLayoutTest : public test::TextFixture {};

TEST_F(TextLayoutTest, WrapsEnglishAtSpacesAndChineseBetweenCharacters) {
    const float em = Advance(U'中', 36);  // every Chinese character and full-width mark
    const float letter = Advance(U'a', 36);
    // The widths below count in em, so the test stops here if a full-width character is not
    // exactly as wide as the font size.
    ASSERT_EQ(em, 36);
    // Chinese rows add half an em so that no line is an exact fit: 6.5 em is 234 px, which holds
    // six characters (216) but not seven (252). The comma would then start the second line, so the
    // sixth character moves down with it and the first line keeps five.
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Tap to start", 1000, {"Tap to start"}},
        {"Tap to start", 7 * letter, {"Tap to ", "start"}},
        {"Tap to start", 4 * letter, {"Tap ", "to ", "start"}},
        {"Unbreakable", 4 * letter, {"Unb", "reak", "able"}},  // a word wider than the box is cut
        {"点击开始游戏，收集钻石！", 5.5f * em, {"点击开始游", "戏，收集钻", "石！"}},
        // The comma may not start a line, nor the exclamation mark: their characters go with them.
        {"点击开始游戏，收集钻石！", 6.5f * em, {"点击开始游", "戏，收集钻", "石！"}},
        {"点击开始游戏，收集钻石！", 7.5f * em, {"点击开始游戏，", "收集钻石！"}},
        {"「开始」游戏", 2.5f * em, {"「开", "始」", "游戏"}},
        {"第12关 Level 12", 4.5f * em, {"第12关 ", "Level 12"}},
        {"one\ntwo three", 1000, {"one", "two three"}},
        {"one\n\nthree", 1000, {"one", "", "three"}},
        {"", 1000, {""}},
    };
    // The default style has to wrap and use 36 px, the size at which em and letter were measured.
    TextStyle style;
    for (const auto& row : cases) {
        const TextLayout layout = Layout(row.text, {0, 0, row.width, 1000}, style);
        EXPECT_EQ(Lines(layout, row.text), row.lines) << row.text << " in " << row.width;
        for (const LineBox& line : layout.lines) EXPECT_LE(line.width, row.width) << row.text;
    }
}

TEST_F(TextLayoutTest, WithoutWrappingLinesEndOnlyAtNewlines) {
    TextStyle style;
    style.wrapping = Wrapping::None;
    const TextLayout layout = Layout("a long line\nand another", {0, 0, 50, 1000}, style);
    EXPECT_EQ(Lines(layout, "a long line\nand another"), (std::vector<std::string>{"a long line", "and another"}));
    // The first line is wider than the 50 px box; without wrapping, that overflow shows up as a
    // layout that does not fit.
    EXPECT_FALSE(layout.fits);

    // Control characters draw nothing: no box for a carriage return.
    const TextLayout windows = Layout("ab\r\ncd\x01", {0, 0, 400, 1000}, style);
    // The carriage return before the newline is left out of its line's characters, while the \x01
    // stays in its line and merely gets no quad.
    EXPECT_EQ(Lines(windows, "ab\r\ncd\x01"), (std::vector<std::string>{"ab", "cd\x01"}));
    EXPECT_EQ(windows.glyphs.size(), 4u);
    EXPECT_FALSE(windows.missingGlyphs);
    // The carriage return must not add any advance either, or right-aligned and centred lines
    // would shift.
    EXPECT_EQ(windows.lines[0].width, Layout("ab", {0, 0, 400, 1000}, style).lines[0].width);
}

TEST_F(TextLayoutTest, AlignsEachLineAndTheBlockInTheRectangle) {
    const TextRect rect{100, 50, 400, 300};
    TextStyle style;
    const float lineHeight = Layout("x", rect, style).lines[0].height;
    // Baselines are a rounded line height apart, so the expected pitch is rounded in the same way
    // before it is compared exactly below.
    const float pitch = std::round(m_fonts.Metrics(m_wenQuanYi.faces[0], 36).lineHeight);
    // The last line contributes its own box height instead of another pitch, so two lines take one
    // pitch plus one line height.
    const float blockHeight = pitch + lineHeight;  // two lines
    // In a rectangle 400 wide starting at 100, the 72 px line starts at 100, at 264 when centred
    // and at 428 when right-aligned.
    const struct {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float secondLineX;  // "游戏" is 72 wide
        float blockTop;
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 100, 50},
        {HorizontalAlign::Centre, VerticalAlign::Middle, 100 + (400 - 72) / 2, 50 + (300 - blockHeight) / 2},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 100 + 400 - 72, 50 + 300 - blockHeight},
    };
    for (const auto& row : cases) {
        style.horizontal = row.horizontal;
        style.vertical = row.vertical;
        const TextLayout layout = Layout("点击开始\n游戏", rect, style);
        // Stops the test before lines[1] is read from a layout with too few lines.
        ASSERT_EQ(layout.lines.size(), 2u);
        const LineBox& first = layout.lines[0];
        const LineBox& second = layout.lines[1];
        SCOPED_TRACE(static_cast<int>(row.horizontal));
        EXPECT_EQ(second.width, 72);
        EXPECT_NEAR(second.x, row.secondLineX, 0.5f);
        EXPECT_NEAR(first.y, row.blockTop, 1.0f);
        EXPECT_EQ(second.baseline - first.baseline, pitch);
        // The ink lies on its lines, within the rectangle.
        EXPECT_GE(layout.inkBounds.x, rect.x);
        EXPECT_LE(layout.inkBounds.x + layout.inkBounds.width, rect.x + rect.width);
        EXPECT_GE(layout.inkBounds.y, first.y - 1);
        EXPECT_LE(layout.inkBounds.y + layout.inkBounds.height, second.y + second.height + 1);
        // A line refers to its quads as a run in the layout's shared glyph list, from firstGlyph
        // for glyphCount entries.
        for (int i = second.firstGlyph; i < second.firstGlyph + second.glyphCount; ++i) {
            const GlyphQuad& quad = layout.glyphs[static_cast<size_t>(i)];
            EXPECT_GE(quad.x, second.x);
            EXPECT_EQ(quad.x, std::round(quad.x)) << "glyphs sit on whole pixels";
        }
    }
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextStyle style;
    const TextLayout single = Layout("一\n二", {0, 0, 500, 500}, style);
    style.lineSpacing = 1.5f;
    const TextLayout wide = Layout("一\n二", {0, 0, 500, 500}, style);
    const float pitch = single.lines[1].baseline - single.lines[0].baseline;
    // A pitch that is an odd number of pixels gives a half when scaled, for example 43 to 64.5, so
    // the rounded distance may be off by part of a pixel.
    EXPECT_NEAR(wide.lines[1].baseline - wide.lines[0].baseline, pitch * 1.5f, 1.0f);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeAtWhichTheTextFits) {
    TextStyle style;
    style.sizing = Sizing::BestFit;
    style.minPixelSize = 36;
    style.maxPixelSize = 120;
    const struct {
        const char* text;
        TextRect rect;
    } cases[] = {
        {"点击开始游戏，收集钻石！", {0, 0, 500, 200}},
        {"Tap to start the level", {0, 0, 400, 160}},
        {"12345", {0, 0, 300, 300}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        const TextLayout fitted = Layout(row.text, row.rect, style);
        EXPECT_TRUE(fitted.fits);
        // The result must lie strictly between the limits; at a limit, the search could have
        // stopped there without finding the size that fits.
        EXPECT_GT(fitted.pixelSize, style.minPixelSize);
        EXPECT_LT(fitted.pixelSize, style.maxPixelSize);
        // Copying the style keeps everything but the sizing the same, so the failure to fit one
        // pixel larger can come from the size alone. Together with fits above, this pins down the
        // largest size.
        TextStyle fixed = style;
        fixed.sizing = Sizing::Fixed;
        fixed.pixelSize = fitted.pixelSize + 1;
        EXPECT_FALSE(Layout(row.text, row.rect, fixed).fits) << "one pixel larger";
        EXPECT_LE(fitted.inkBounds.y + fitted.inkBounds.height, row.rect.height + 1);
    }

    // At 36 px a width of 100 holds two Chinese characters, so the twelve need at least six lines,
    // far more than 40 px of height.
    const TextLayout tooLong = Layout("点击开始游戏，收集钻石！", {0, 0, 100, 40}, style);
    EXPECT_EQ(tooLong.pixelSize, 36) << "the smallest, overflowing";
    EXPECT_FALSE(tooLong.fits);
    // The opposite limit: two letters would fit at a larger size still, but the search stops at
    // maxPixelSize.
    const TextLayout roomy = Layout("OK", {0, 0, 1000, 1000}, style);
    EXPECT_EQ(roomy.pixelSize, 120);
    EXPECT_TRUE(roomy.fits);
}

TEST_F(TextLayoutTest, HiddenOverflowKeepsOnlyTheLinesThatFit) {
    TextStyle style;
    style.overflow = Overflow::Hidden;
    const std::string text = "one\ntwo\nthree\nfour";
    const TextLayout layout = Layout(text, {0, 0, 400, 100}, style);  // room for two lines of 36 px
    EXPECT_EQ(Lines(layout, text), (std::vector<std::string>{"one", "two"}));
    // Dropping lines makes the remaining ink fit the box, yet fits stays false because the whole
    // text did not; truncated tells the two situations apart.
    EXPECT_TRUE(layout.truncated);
    EXPECT_FALSE(layout.fits);
    EXPECT_LE(layout.inkBounds.y + layout.inkBounds.height, 100);

    // The same text and box with visible overflow keep all four lines, so nothing counts as
    // truncated.
    style.overflow = Overflow::Visible;
    const TextLayout visible = Layout(text, {0, 0, 400, 100}, style);
    EXPECT_EQ(visible.lines.size(), 4u);
    EXPECT_FALSE(visible.truncated);
}

TEST_F(TextLayoutTest, TabularDigitsAllTakeTheWidestAdvance) {
    TextStyle style;
    style.digits = Digits::Tabular;
    style.wrapping = Wrapping::None;
    // The sizes include odd ones because advances are measured separately at each size, and digits
    // that agree at one size could differ at another.
    for (int size : {36, 37, 41, 48, 55, 72}) {
        style.pixelSize = size;
        SCOPED_TRACE(size);
        float widest = 0;
        // The expected width comes from the font itself: the largest of the ten digit advances at
        // this size.
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) widest = std::max(widest, Advance(digit, size));
        const float one = Layout("1", {0, 0, 1000, 200}, style).lines[0].width;
        const float eight = Layout("8", {0, 0, 1000, 200}, style).lines[0].width;
        EXPECT_EQ(one, eight);
        EXPECT_EQ(one, widest);
        // A counter going from 19 to 20 keeps every digit in place.
        const TextLayout before = Layout("×19", {0, 0, 1000, 200}, style);
        const TextLayout after = Layout("×20", {0, 0, 1000, 200}, style);
        EXPECT_EQ(before.lines[0].width, after.lines[0].width);
    }
    style.pixelSize = 36;
    style.horizontal = HorizontalAlign::Right;
    // Right alignment derives the left edge from the line width, so equal edges show that four
    // narrow digits take as much room as four wide ones.
    const TextLayout ones = Layout("1111", {0, 0, 400, 100}, style);
    const TextLayout eights = Layout("8888", {0, 0, 400, 100}, style);
    EXPECT_EQ(ones.lines[0].x, eights.lines[0].x) << "right-aligned counters keep their left edge";
}

TEST_F(TextLayoutTest, KerningPullsPairsTogetherWhereTheFaceHasIt) {
    // Without kerning data in the first face, the "AV" comparison below could not hold, so the
    // test stops here.
    ASSERT_TRUE(m_fonts.HasKerning(m_latinFirst.faces[0]));
    TextStyle style;
    // Layout is fixed to the Chinese font, so this goes to LayoutText with the Latin-first chain.
    const auto width = [&](const char* text) {
        return LayoutText(m_glyphs, m_latinFirst, text, {0, 0, 1000, 200}, style).lines[0].width;
    };
    EXPECT_LT(width("AV"), width("A") + width("V"));
    // A pair without kerning is the control: its width is exactly the sum of its advances.
    EXPECT_EQ(width("HH"), 2 * width("H"));
    // Kerning never reaches across faces: a Latin letter then a Chinese one.
    EXPECT_EQ(width("A钻"), width("A") + width("钻"));
}

TEST_F(TextLayoutTest, OutlinesComeOnePerGlyphAroundIt) {
    TextStyle style;
    style.outlineWidth = 3;
    const TextLayout layout = Layout("Go 出发", {0, 0, 1000, 200}, style);
    // Five characters give four quads, because the space has no ink to draw.
    ASSERT_EQ(layout.glyphs.size(), 4u);
    // Outlines are matched to glyphs by index, so the lists must be equally long before the loop
    // reads both.
    ASSERT_EQ(layout.outlines.size(), layout.glyphs.size());
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const GlyphQuad& glyph = layout.glyphs[i];
        const GlyphQuad& outline = layout.outlines[i];
        EXPECT_EQ(outline.character, glyph.character);
        // The outline is 3 px wide but 2 px are asked for on each side, leaving one for rounding
        // to whole pixels.
        EXPECT_LE(outline.x, glyph.x - 2);
        EXPECT_LE(outline.y, glyph.y - 2);
        EXPECT_GE(outline.x + outline.width, glyph.x + glyph.width + 2);
        EXPECT_GE(outline.y + outline.height, glyph.y + glyph.height + 2);
    }
    EXPECT_TRUE(Layout("Go", {0, 0, 1000, 200}, TextStyle{}).outlines.empty());
}

TEST_F(TextLayoutTest, ATextBlockLaysOutAgainOnlyWhenSomethingChanged) {
    TextBlock block(m_glyphs, m_wenQuanYi);
    block.SetRect({0, 0, 300, 100});
    block.SetText("钻石 12");
    EXPECT_EQ(block.layout().glyphs.size(), 4u);
    block.layout();
    // Setting equal values again must not mark the block as changed; the default style counts as
    // equal because none was set before. The count therefore stays at one.
    block.SetText("钻石 12");
    block.SetRect({0, 0, 300, 100});
    block.SetStyle(TextStyle{});
    block.layout();
    EXPECT_EQ(block.layoutCount(), 1);

    block.SetText("钻石 13");
    block.layout();
    TextStyle larger;
    larger.pixelSize = 48;
    block.SetStyle(larger);
    EXPECT_EQ(block.layout().pixelSize, 48);
    block.SetRect({0, 0, 200, 100});
    block.layout();
    // One layout from the first part, then one each for the new text, the new style and the new
    // rectangle.
    EXPECT_EQ(block.layoutCount(), 4);
}

}  // namespace
}  // namespace tw::text
