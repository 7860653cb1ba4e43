/*
 * Draws a bar chart of winning shares into an in-memory RGBA image and encodes it as PNG. The
 * largest share, clamped to 0..1, picks the axis scale, and the grid, labels and bars all use that
 * one scale so that their heights agree. Drawing simply overwrites pixels, so order matters: the
 * grid goes down before the bars that must cover it. Text and shapes alike end up as filled
 * rectangles, which is where clipping happens.
 */
#include "tools/levels/DifficultyChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/render/Png.h"
#include "tools/levels/PixelFont.h"

namespace tw::levels {
namespace {

struct Rgb {
    uint8_t red, green, blue;
};

constexpr Rgb kBackground{250, 250, 250};
constexpr Rgb kGrid{226, 226, 226};
constexpr Rgb kAxis{68, 68, 68};
constexpr Rgb kText{40, 40, 40};
constexpr Rgb kLevel{0xFF, 0x4F, 0x9B};
constexpr Rgb kBonus{0x27, 0xBF, 0xA8};
constexpr Rgb kUnwinnable{0xD7, 0x26, 0x3D};

// Layout in pixels. The plot spans [kPlotLeft, kPlotRight) and its baseline is
// the first row below the bars.
constexpr int kTitleTop = 18;
constexpr int kTitleScale = 3;
constexpr int kLabelScale = 2;
constexpr int kLegendTop = 62;
constexpr int kPlotLeft = 100;
constexpr int kPlotRight = 1570;
constexpr int kPlotTop = 100;
constexpr int kBaseline = 520;
constexpr int kPlotHeight = kBaseline - kPlotTop;
constexpr int kMaxBarWidth = 48;
// A winnable level never looks flat, however small its share.
constexpr int kMinBarHeight = 2;
constexpr int kUnwinnableTickHeight = 3;

/// RGBA8 pixels, top row first, with everything drawn clipped to the image.
class Canvas {
public:
    // The size is widened before multiplying, so the byte count is not worked out in int. Filling
    // the whole image also sets every alpha byte to 255, leaving no transparent pixel.
    Canvas(int width, int height, Rgb background)
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 4) {
        FillRect(0, 0, width, height, background);
    }

    void FillRect(int x, int y, int width, int height, Rgb colour) {
        // The right and bottom edges are exclusive. A rectangle wholly outside the image, or with
        // no width or height, leaves an empty range and draws nothing.
        const int left = std::max(x, 0), right = std::min(x + width, m_width);
        const int top = std::max(y, 0), bottom = std::min(y + height, m_height);
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column) {
                uint8_t* pixel = &m_pixels[(static_cast<size_t>(row) * m_width + column) * 4];
                pixel[0] = colour.red;
                pixel[1] = colour.green;
                pixel[2] = colour.blue;
                pixel[3] = 255;
            }
        }
    }

    void DrawText(std::string_view text, int x, int y, int scale, Rgb colour) {
        pixel_font::DrawText(text, x, y, scale,
                             [&](int left, int top, int size) { FillRect(left, top, size, size, colour); });
    }

    // The tw:: qualifier is needed because this member's name hides the free function inside the
    // class.
    std::vector<uint8_t> EncodePng() const { return tw::EncodePng(m_width, m_height, m_pixels); }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};

// NaN needs its own case: std::clamp would hand it back unchanged, and it would then reach the
// rounding of bar heights.
double ClampShare(double share) { return std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0); }

struct AxisScale {
    double maximum;
    double step;
};

// Each maximum with a grid step that gives four or five round intervals.
constexpr AxisScale kAxisScales[] = {{0.01, 0.002}, {0.02, 0.005}, {0.05, 0.01}, {0.1, 0.02},
                                     {0.2, 0.05},   {0.5, 0.1},    {1.0, 0.2}};

// Relies on the table rising, since the first maximum that holds the share wins: 0.03 gives a 5 %
// axis with 1 % steps, and exactly 0.05 still fits it. A clamped share is at most 1.0, so the last
// row catches whatever the others do not.
AxisScale ChooseAxisScale(double largestShare) {
    const double share = ClampShare(largestShare);
    for (const AxisScale& scale : kAxisScales) {
        if (share <= scale.maximum) return scale;
    }
    return kAxisScales[std::size(kAxisScales) - 1];
}

std::string PercentLabel(double share) {
    // Rounded to a tenth so 3 x 0.2 prints as 0.6 rather than 0.6000000001.
    const double percent = std::round(share * 1000.0) / 10.0;
    char text[32];
    // %g drops trailing zeros, so a share of 0.05 prints as "5 %" and 0.002 as "0.2 %".
    std::snprintf(text, sizeof text, "%g %%", percent);
    return text;
}

void DrawCentredText(Canvas& canvas, std::string_view text, int centreX, int y, int scale, Rgb colour) {
    canvas.DrawText(text, centreX - pixel_font::TextWidth(text, scale) / 2, y, scale, colour);
}

void DrawLegend(Canvas& canvas) {
    const std::string_view levelText = "level";
    const std::string_view bonusText = "bonus level (won at 95 %)";
    const int swatch = pixel_font::kCapHeight * kLabelScale;
    const int gap = 8, itemGap = 28;
    const int bonusWidth = swatch + gap + pixel_font::TextWidth(bonusText, kLabelScale);
    const int levelWidth = swatch + gap + pixel_font::TextWidth(levelText, kLabelScale);
    // Both widths are measured first so that the legend can be set flush right, with the bonus
    // text ending at kPlotRight.
    int x = kPlotRight - bonusWidth - itemGap - levelWidth;
    canvas.FillRect(x, kLegendTop, swatch, swatch, kLevel);
    canvas.DrawText(levelText, x + swatch + gap, kLegendTop, kLabelScale, kText);
    x += levelWidth + itemGap;
    canvas.FillRect(x, kLegendTop, swatch, swatch, kBonus);
    canvas.DrawText(bonusText, x + swatch + gap, kLegendTop, kLabelScale, kText);
}

void DrawPercentAxis(Canvas& canvas, const AxisScale& scale) {
    // Rounded rather than truncated, because a quotient such as 0.05 / 0.01 may land just under
    // the whole number and lose the top grid line.
    const int intervals = static_cast<int>(std::lround(scale.maximum / scale.step));
    const int labelCentre = pixel_font::kCapHeight * kLabelScale / 2;
    for (int index = 0; index <= intervals; ++index) {
        // Rows count downwards, so heights are taken off the baseline. With five intervals the
        // first line is 420 / 5 = 84 pixels up, at row 436.
        const int row = kBaseline - static_cast<int>(std::lround(kPlotHeight * index / double(intervals)));
        // No grid line at zero, where the axis itself is drawn below.
        if (index > 0) canvas.FillRect(kPlotLeft, row, kPlotRight - kPlotLeft, 1, kGrid);
        const std::string label = PercentLabel(scale.step * index);
        const int width = pixel_font::TextWidth(label, kLabelScale);
        canvas.DrawText(label, kPlotLeft - 12 - width, row - labelCentre, kLabelScale, kText);
        canvas.FillRect(kPlotLeft - 6, row, 5, 1, kAxis);
    }
    // Two rows longer than the plot, so that it meets the bottom of the two-pixel baseline and
    // closes the corner.
    canvas.FillRect(kPlotLeft - 1, kPlotTop, 1, kPlotHeight + 2, kAxis);
    canvas.FillRect(kPlotLeft - 1, kBaseline, kPlotRight - kPlotLeft + 1, 2, kAxis);
}

void DrawBars(Canvas& canvas, std::span<const ChartEntry> levels, const AxisScale& scale) {
    // Without this the slot width would be a division by zero.
    if (levels.empty()) return;
    const double slot = double(kPlotRight - kPlotLeft) / double(levels.size());
    // Bars take 70 % of their slot: 100 levels give slots of 14.7 pixels and bars of 10. Ten
    // levels would give 103, which the cap cuts to 48.
    const int barWidth = std::clamp(static_cast<int>(std::lround(slot * 0.7)), 1, kMaxBarWidth);
    // Long catalogues crowd the numbers; a label that would touch the last one is left out.
    int labelsEnd = std::numeric_limits<int>::min();
    for (size_t index = 0; index < levels.size(); ++index) {
        const ChartEntry& level = levels[index];
        const double centre = kPlotLeft + slot * (double(index) + 0.5);
        const int left = static_cast<int>(std::lround(centre - barWidth / 2.0));
        const double share = ClampShare(level.share);
        if (share > 0.0) {
            // A share of 0.03 on a 0.05 axis is 0.6 x 420 = 252 pixels. A share of 0.0001 there
            // rounds to 1 and is raised to 2.
            const int height =
                std::max(kMinBarHeight, static_cast<int>(std::lround(share / scale.maximum * kPlotHeight)));
            canvas.FillRect(left, kBaseline - height, barWidth, height, level.bonus ? kBonus : kLevel);
        } else {
            canvas.FillRect(left, kBaseline - kUnwinnableTickHeight, barWidth, kUnwinnableTickHeight, kUnwinnable);
        }
        // Goes by the entry's own number, not its place in the span; zero and negative numbers get
        // no label.
        if (level.number == 1 || (level.number > 0 && level.number % 10 == 0)) {
            const int middle = static_cast<int>(std::lround(centre - 0.5));
            const std::string label = std::to_string(level.number);
            const int labelLeft = middle - pixel_font::TextWidth(label, kLabelScale) / 2;
            // The margin is added to labelsEnd rather than subtracting labelsEnd from labelLeft,
            // which would overflow while it still holds the lowest int.
            if (labelLeft > labelsEnd + kLabelScale * pixel_font::kAdvance) {
                canvas.FillRect(middle, kBaseline + 2, 1, 5, kAxis);
                canvas.DrawText(label, labelLeft, kBaseline + 12, kLabelScale, kText);
                labelsEnd = labelLeft + pixel_font::TextWidth(label, kLabelScale);
            }
        }
    }
}

}  // namespace

double ChartAxisMaximum(double largestShare) { return ChooseAxisScale(largestShare).maximum; }

std::vector<uint8_t> DrawDifficultyChart(std::span<const ChartEntry> levels, std::string_view title) {
    Canvas canvas(kDifficultyChartWidth, kDifficultyChartHeight, kBackground);
    double largest = 0.0;
    // The whole list is scanned before anything is drawn, because grid and bars both depend on the
    // scale. With no entries the largest stays 0 and the 1 % axis is used.
    for (const ChartEntry& level : levels) largest = std::max(largest, ClampShare(level.share));
    const AxisScale scale = ChooseAxisScale(largest);

    DrawCentredText(canvas, title, kDifficultyChartWidth / 2, kTitleTop, kTitleScale, kText);
    DrawLegend(canvas);
    DrawPercentAxis(canvas, scale);
    DrawBars(canvas, levels, scale);
    DrawCentredText(canvas, "Level", (kPlotLeft + kPlotRight) / 2, kBaseline + 44, kLabelScale, kText);
    return canvas.EncodePng();
}

}  // namespace tw::levels
