#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/BlendedCentre.h"

namespace tw::test {
namespace {

constexpr int kSize = 16;
const Vector4 kBorder{4, 4, 4, 4};

/// A kSize square picture, top row first, whose texels `texel` gives by column and
/// row counted from the bottom.
std::vector<uint8_t> Picture(
    const std::function<uint8_t(int, int)>& texel,
    const std::function<uint8_t(int, int)>& alpha = [](int, int) { return uint8_t{255}; }) {
    std::vector<uint8_t> rgba;
    for (int top = 0; top < kSize; ++top) {
        for (int column = 0; column < kSize; ++column) {
            const uint8_t grey = texel(column, kSize - 1 - top);
            rgba.insert(rgba.end(), {grey, grey, grey, alpha(column, kSize - 1 - top)});
        }
    }
    return rgba;
}

TEST(BlendedCentreTest, PlainAndBlendedMiddlesAreFoundAndOthersAreNot) {
    struct Case {
        const char* name;
        std::function<uint8_t(int, int)> texel;
        Vector4 border;
        bool found;
    };
    const Case cases[] = {
        {"plain", [](int, int) { return uint8_t{200}; }, kBorder, true},
        {"rising upwards", [](int, int row) { return static_cast<uint8_t>(100 + row * 10); }, kBorder, true},
        // A rim one texel outside the middle is still read by the filter at its edge.
        {"rim next to the middle", [](int column, int) { return static_cast<uint8_t>(column == 3 ? 0 : 200); }, kBorder,
         false},
        {"rim beyond the filter's reach", [](int column, int) { return static_cast<uint8_t>(column == 2 ? 0 : 200); },
         kBorder, true},
        {"a spot in the middle",
         [](int column, int row) { return static_cast<uint8_t>(column == 8 && row == 7 ? 190 : 200); }, kBorder, false},
        {"a curve", [](int, int row) { return static_cast<uint8_t>(row * row); }, kBorder, false},
        // Past the picture's edge the sampler repeats the edge, which no blend does.
        {"no border", [](int, int) { return uint8_t{200}; }, Vector4{0, 4, 4, 4}, false},
        {"borders meeting", [](int, int) { return uint8_t{200}; }, Vector4{8, 4, 8, 4}, false},
    };
    for (const Case& test : cases) {
        const std::vector<uint8_t> rgba = Picture(test.texel);
        EXPECT_EQ(FindBlendedCentre(rgba, kSize, kSize, test.border).has_value(), test.found) << test.name;
    }
    // A colour blend under one alpha is drawn the same as its picture; under a fading
    // alpha it is not.
    const auto rising = [](int, int row) { return static_cast<uint8_t>(100 + row * 10); };
    EXPECT_TRUE(FindBlendedCentre(Picture(rising, [](int, int) { return uint8_t{128}; }), kSize, kSize, kBorder));
    EXPECT_FALSE(FindBlendedCentre(Picture(rising, rising), kSize, kSize, kBorder));
}

TEST(BlendedCentreTest, CornersAreWhatTheFilterReadsThere) {
    // Rows from the bottom 100, 110, ...: the middle's lower edge sits between rows 3
    // and 4, its upper edge between rows 11 and 12.
    const std::vector<uint8_t> rgba = Picture([](int, int row) { return static_cast<uint8_t>(100 + row * 10); });
    const std::optional<CentreColors> centre = FindBlendedCentre(rgba, kSize, kSize, kBorder);
    ASSERT_TRUE(centre);
    const float low = 135.0f / 255.0f;
    const float high = 215.0f / 255.0f;
    const float expected[4] = {low, high, high, low};
    for (size_t corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR((*centre)[corner].r, expected[corner], 1e-4f) << corner;
        EXPECT_NEAR((*centre)[corner].a, 1.0f, 1e-4f) << corner;
    }
    EXPECT_FALSE(FindBlendedCentre(std::span(rgba).first(100), kSize, kSize, kBorder)) << "too few bytes";
}

}  // namespace
}  // namespace tw::test
