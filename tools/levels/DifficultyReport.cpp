#include "tools/levels/DifficultyReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/levels/DifficultyChart.h"

namespace tw::levels {

namespace {

std::string Printf(const char* format, double a, double b = 0.0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

void WriteFile(const std::string& path, const void* bytes, size_t size) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!stream) throw std::runtime_error(path + ": could not be written");
}

}  // namespace

void WriteDifficultyReport(const std::vector<LevelSolution>& solutions, int jobs, double wallSeconds,
                           const std::string& chartPath, const std::string& tablePath) {
    std::vector<ChartEntry> entries;
    int shots = 0;
    const double seconds = wallSeconds;
    for (const LevelSolution& solution : solutions) {
        entries.push_back({solution.level.number, solution.sweep.share, solution.level.config.IsBonusLevel});
        shots += solution.sweep.shots;
    }
    const std::vector<uint8_t> png = DrawDifficultyChart(entries, "Share of winning aim angles by level");
    WriteFile(chartPath, png.data(), png.size());

    const std::string chartName = std::filesystem::path(chartPath).filename().string();
    std::string table =
        "# Level difficulty\n\n"
        "Written by `tumblewick-levels chart`; do not edit by hand. A level's difficulty is the share\n"
        "of the full circle of aim angles that wins, measured by shooting every angle headlessly.\n"
        "Aiming better should win more reliably: the widest winning arc is the room the best aim\n"
        "has (at least 4 deg, 10 deg on levels 1-10), and arcs under 1 deg, won by luck more than\n"
        "by aim, should hold less than a third of the winning share.\n\n"
        "![Share of winning aim angles by level](" +
        chartName + ")\n\n";
    table += "Solved " + std::to_string(solutions.size()) + " levels with " + std::to_string(shots) + " shots in " +
             Printf("%.1f s (%.0f shots/s", seconds, seconds > 0.0 ? shots / seconds : 0.0) + ", " +
             std::to_string(jobs) + " worker processes).\n\n";
    table +=
        "| Level | Bonus | Winning share | Winning arcs | Widest arc | Share in arcs under 1 deg | Most robust "
        "angle |\n";
    table += "|---:|:---:|---:|---:|---:|---:|---:|\n";
    for (const LevelSolution& solution : solutions) {
        const Sweep& sweep = solution.sweep;
        table += "| " + std::to_string(solution.level.number) + " | " +
                 (solution.level.config.IsBonusLevel ? "yes" : "") + " | " + Printf("%.2f %%", 100.0 * sweep.share) +
                 " | " + std::to_string(sweep.intervals.size()) + " | " + Printf("%.2f deg", WidestArc(sweep)) + " | " +
                 Printf("%.1f %%", 100.0 * NarrowArcShare(sweep)) + " | " +
                 (sweep.robustAngle ? Printf("%.2f deg", *sweep.robustAngle) : std::string("-")) + " |\n";
    }
    WriteFile(tablePath, table.data(), table.size());
}

}  // namespace tw::levels
