#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tw::levels {

/// One bar of the difficulty chart.
struct ChartEntry {
    /// Level number as the player sees it (1 = first).
    int number = 0;
    /// Share of the full circle of aim angles that wins, 0..1.
    double share = 0.0;
    /// Bonus levels are drawn in a different colour.
    bool bonus = false;
};

inline constexpr int kDifficultyChartWidth = 1600;
inline constexpr int kDifficultyChartHeight = 600;

/// The top of the linear percent axis as a share: the smallest of 1, 2, 5, 10,
/// 20, 50 and 100 % that holds `largestShare` (clamped to 0..1).
double ChartAxisMaximum(double largestShare);

/// PNG bytes of a bar chart of the catalogue's difficulty ramp: one bar per entry,
/// in order, on a linear percent axis. A level with no winning angle still shows
/// as a red tick on the baseline. Empty input gives the title and bare axes.
std::vector<uint8_t> DrawDifficultyChart(std::span<const ChartEntry> levels, std::string_view title);

}  // namespace tw::levels
