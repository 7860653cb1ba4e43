/*
 * Draws difficulty charts, decodes the PNG bytes again and measures the bars in the pixels, so the
 * checks hold whatever way the chart is painted. Reading starts by finding the x axis and then
 * walks the row just above it, which works because each bar stands on the axis and is set apart
 * from its neighbour. The last tests check the bitmap font on its own, by collecting the squares
 * it asks to have painted instead of reading an image.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tools/levels/DifficultyChart.h"
#include "tools/levels/PixelFont.h"

namespace tw::levels {
namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// These must equal the chart's own bar colours exactly, as bars are matched by equality. PNG is
// lossless, so no tolerance is needed.
constexpr Rgb kPink{0xFF, 0x4F, 0x9B};
constexpr Rgb kCyan{0x27, 0xBF, 0xA8};

// The ordinary bar colour also passes the red and green limits (0x4F is 79), so only the blue
// limit keeps it from counting as red.
bool IsRed(Rgb colour) { return colour.red > 180 && colour.green < 80 && colour.blue < 80; }
bool IsBarColour(Rgb colour) { return colour == kPink || colour == kCyan || IsRed(colour); }
// Each bar colour has one channel well above 120, so a bar is never taken for axis or text.
bool IsDark(Rgb colour) { return colour.red < 120 && colour.green < 120 && colour.blue < 120; }

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // There is no bounds check, so x and y must lie inside a decoded image. Each pixel takes four
    // bytes and the alpha is dropped.
    Rgb At(int x, int y) const {
        const uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {pixel[0], pixel[1], pixel[2]};
    }
};

Image Decode(const std::vector<uint8_t>& png) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is what makes the buffer width *
    // height * 4 bytes long.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    // An image of size 0 by 0 stands for a failed decode. The size checks in Draw then report it.
    if (!pixels) return {};
    // The pixels are copied because stb_image owns its buffer, which is released on the next line.
    Image image{width, height, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return image;
}

Image Draw(const std::vector<ChartEntry>& levels, std::string_view title = "Share of winning aim angles by level") {
    Image image = Decode(DrawDifficultyChart(levels, title));
    EXPECT_EQ(image.width, kDifficultyChartWidth);
    EXPECT_EQ(image.height, kDifficultyChartHeight);
    return image;
}

/// A bar as read back from the image: its colour and how many rows it rises.
struct Bar {
    Rgb colour;
    int height;
};

/// The top row of the x axis: the first row crossed by a dark line most of the image wide.
int FindBaseline(const Image& image) {
    for (int y = 0; y < image.height; ++y) {
        int run = 0;
        for (int x = 0; x < image.width; ++x) {
            // The run starts again at each lighter pixel, so the letters of a title or label
            // cannot add up to a line across their gaps.
            run = IsDark(image.At(x, y)) ? run + 1 : 0;
            if (run > image.width * 3 / 4) return y;
        }
    }
    // With -1 the row above the axis is negative too, and ReadBars returns no bars.
    return -1;
}

/// Every bar from left to right, read along the row just above the x axis.
std::vector<Bar> ReadBars(const Image& image) {
    const int bottom = FindBaseline(image) - 1;
    std::vector<Bar> bars;
    if (bottom < 0) return bars;
    for (int x = 0; x < image.width;) {
        const Rgb colour = image.At(x, bottom);
        if (!IsBarColour(colour)) {
            ++x;
            continue;
        }
        // A bar ends where its exact colour ends, and the scan goes on from there so that it is
        // counted once. Two bars of the same colour touching each other would be read as one.
        int end = x;
        while (end < image.width && image.At(end, bottom) == colour) ++end;
        // Height is read up the middle column, away from the sides. Both end rows count: from row
        // 300 up to row 291 is 10 rows.
        const int middle = (x + end) / 2;
        int top = bottom;
        while (top > 0 && image.At(middle, top - 1) == colour) --top;
        bars.push_back({colour, bottom - top + 1});
        x = end;
    }
    return bars;
}

// Shares rise evenly from 0.4 % to 40 %, with every 25th level a bonus. Entries sit at number - 1,
// and neither of the two changed below is a bonus level.
std::vector<ChartEntry> Ramp() {
    std::vector<ChartEntry> levels;
    for (int number = 1; number <= 100; ++number) {
        levels.push_back({number, 0.004 * number, number % 25 == 0});
    }
    levels[36].share = 0.0;      // Level 37 cannot be won.
    levels[41].share = 0.00001;  // Level 42 barely can.
    return levels;
}

TEST(DifficultyChart, DrawsOneBarPerLevelInOrderWithItsColourAndAHeightProportionalToItsShare) {
    const std::vector<ChartEntry> levels = Ramp();
    const std::vector<Bar> bars = ReadBars(Draw(levels));
    ASSERT_EQ(bars.size(), levels.size());

    // Level 100 has the largest share, so its bar is the scale for all others. It must be tall
    // enough for the 1.5 rows of tolerance below to mean something.
    const Bar& tallest = bars.back();
    ASSERT_GT(tallest.height, 100);
    for (size_t index = 0; index < levels.size(); ++index) {
        const ChartEntry& level = levels[index];
        SCOPED_TRACE("level " + std::to_string(level.number));
        if (level.share == 0.0) {
            EXPECT_TRUE(IsRed(bars[index].colour));
            EXPECT_LE(bars[index].height, 4);
            continue;
        }
        EXPECT_EQ(bars[index].colour, level.bonus ? kCyan : kPink);
        // The faintest winnable level still shows a bar, never the red tick.
        const double expected = std::max(1.0, tallest.height * level.share / levels.back().share);
        // If the tallest bar had 200 rows, level 50 with half its share should have 100. Level 42
        // works out far below one row and is held to 1.
        EXPECT_NEAR(bars[index].height, expected, 1.5);
    }
}

TEST(DifficultyChart, AxisTopsAtTheRoundPercentThatHoldsTheLargestShare) {
    // 10 % fills a 10 % axis; one level at 11 % doubles the axis and halves that bar.
    const std::vector<Bar> full = ReadBars(Draw({{1, 0.10}, {2, 0.05}}));
    const std::vector<Bar> half = ReadBars(Draw({{1, 0.10}, {2, 0.11}}));
    ASSERT_EQ(full.size(), 2u);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_NEAR(half[0].height, full[0].height / 2.0, 1.0);
    // On a 20 % axis, 11 % reaches 0.55 of the height that 10 % had on its own 10 % axis.
    EXPECT_NEAR(half[1].height, full[0].height * 0.55, 1.0);
}

TEST(DifficultyChart, AxisMaximumIsTheSmallestRoundStepAtOrAboveTheShare) {
    // The steps go 1, 2, 5, 10, 20, 50 and 100 %. A share exactly on a step keeps it, and the next
    // one up starts just above: 0.01 stays, 0.011 gives 0.02. Negative shares and NaN get the
    // smallest axis, shares over 1 the largest.
    const std::pair<double, double> cases[] = {
        {0.0, 0.01}, {0.004, 0.01}, {0.01, 0.01}, {0.011, 0.02}, {0.03, 0.05},
        {0.07, 0.1}, {0.1, 0.1},    {0.13, 0.2},  {0.3, 0.5},    {0.5, 0.5},
        {0.8, 1.0},  {1.0, 1.0},    {1.7, 1.0},   {-0.2, 0.01},  {std::nan(""), 0.01},
    };
    for (const auto& [share, maximum] : cases) {
        EXPECT_DOUBLE_EQ(ChartAxisMaximum(share), maximum) << "share " << share;
    }
}

TEST(DifficultyChart, OutOfRangeSharesAreClampedRatherThanOverflowingThePlot) {
    // NaN compares false with everything, so a plain range check lets it through. It has to end as
    // the same red tick as a share of 0.
    const std::vector<Bar> bars = ReadBars(Draw({{1, 1.0}, {2, 3.0}, {3, -0.5}, {4, std::nan("")}}));
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[1].height, bars[0].height);
    EXPECT_TRUE(IsRed(bars[2].colour));
    EXPECT_TRUE(IsRed(bars[3].colour));
}

TEST(DifficultyChart, EmptyCatalogueStillGivesTitleAndAxes) {
    const Image image = Draw({});
    ASSERT_FALSE(image.rgba.empty());
    EXPECT_TRUE(ReadBars(image).empty());

    bool titleInk = false;
    // Any dark pixel in the top tenth of the image counts as title ink.
    for (int y = 0; y < image.height / 10 && !titleInk; ++y) {
        for (int x = 0; x < image.width && !titleInk; ++x) titleInk = IsDark(image.At(x, y));
    }
    EXPECT_TRUE(titleInk);

    EXPECT_GT(FindBaseline(image), image.height / 2) << "no x axis";
}

struct Square {
    int x, y, size;
};

// Records each square handed to the callback, so glyph positions can be checked without an image.
std::vector<Square> Paint(std::string_view text, int x, int y, int scale) {
    std::vector<Square> squares;
    pixel_font::DrawText(text, x, y, scale, [&](int left, int top, int size) { squares.push_back({left, top, size}); });
    return squares;
}

constexpr std::string_view kSupported = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz%.,-():/";

TEST(PixelFont, EveryCharacterDrawsItsOwnGlyphInsideItsCell) {
    constexpr int kScale = 3, kX = 10, kY = 20;
    std::set<pixel_font::GlyphRows> seen;
    for (const char character : kSupported) {
        SCOPED_TRACE(std::string("character ") + character);
        const auto glyph = pixel_font::FindGlyph(character);
        ASSERT_TRUE(glyph.has_value());
        // Inserting fails when the same bitmap is already in the set, which would make two
        // characters look alike.
        EXPECT_TRUE(seen.insert(*glyph).second) << "same bitmap as another character";

        // A single char has no terminating zero, so the view is given its length of 1 explicitly.
        const std::vector<Square> squares = Paint(std::string_view(&character, 1), kX, kY, kScale);
        EXPECT_FALSE(squares.empty());
        for (const Square& square : squares) {
            EXPECT_EQ(square.size, kScale);
            EXPECT_GE(square.x, kX);
            EXPECT_LE(square.x + square.size, kX + pixel_font::TextWidth(std::string_view(&character, 1), kScale));
            EXPECT_GE(square.y, kY);
            EXPECT_LE(square.y + square.size, kY + pixel_font::TextHeight(kScale));
        }
    }
}

TEST(PixelFont, SpaceAdvancesWithoutInkAndUnknownCharactersStillShow) {
    EXPECT_TRUE(Paint(" ", 0, 0, 2).empty());
    // A character without a glyph reports none from FindGlyph, yet drawing it must leave some mark
    // so that a bad label is noticed.
    EXPECT_FALSE(Paint("\x01", 0, 0, 2).empty());
    EXPECT_FALSE(pixel_font::FindGlyph('#').has_value());

    // A space shifts what follows by one advance, so centred labels line up.
    const std::vector<Square> plain = Paint("1", 0, 0, 2);
    const std::vector<Square> spaced = Paint(" 1", 0, 0, 2);
    ASSERT_EQ(plain.size(), spaced.size());
    // The advance is counted in font pixels, so at scale 2 the shift is twice kAdvance.
    EXPECT_EQ(spaced[0].x - plain[0].x, pixel_font::kAdvance * 2);
    EXPECT_EQ(pixel_font::TextWidth(" 1", 2), pixel_font::TextWidth("11", 2));
    EXPECT_EQ(pixel_font::TextWidth("", 2), 0);
}

}  // namespace
}  // namespace tw::levels
