/*
 * Renders solved levels as text for people or as JSON for programs. Both formatters walk the
 * solutions in the given order and take the widest miss from MissAngle while doing so. An angle
 * that was not found is left out of the text, or replaced by a remark, but appears as null in the
 * JSON. Both outputs carry the angle convention.
 */
#include "tools/levels/LevelReport.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace tw::levels {

namespace {

// By this rule a shot at 90 degrees flies along (1, 0, 0), straight towards +x.
constexpr const char* kConvention =
    "degrees in the horizontal plane; 0 = world +z (up the screen), positive clockwise seen from above (towards +x); "
    "a shot at angle a flies along (sin a, 0, cos a)";

// Takes up to three doubles, and those the format does not use are ignored. Formats may therefore
// hold only floating-point conversions; whole numbers and names are joined on outside. The result
// is cut at 127 characters.
std::string Printf(const char* format, double a, double b = 0.0, double c = 0.0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

std::string Angle(double degrees) { return Printf("%.2f deg", degrees); }

// A number of zero or below stands for a level without a catalogue number, which is then titled by
// its resource name alone.
std::string Title(const LevelSolution& solution) {
    const std::string& name = solution.level.config.m_LevelObj;
    return solution.level.number > 0 ? "Level " + std::to_string(solution.level.number) + " (" + name + ")" : name;
}

}  // namespace

std::string FormatText(const std::vector<LevelSolution>& solutions, double wallSeconds) {
    std::string out;
    int shots = 0;
    const double seconds = wallSeconds;
    for (const LevelSolution& solution : solutions) {
        const Sweep& sweep = solution.sweep;
        shots += sweep.shots;
        out += Title(solution) + ": " + std::to_string(sweep.shots) + " shots in " +
               Printf("%.2f s (step %.3g deg)\n", solution.wallSeconds, solution.step);
        if (sweep.intervals.empty()) out += "  no winning shot\n";
        for (const AngleInterval& interval : sweep.intervals) {
            out += Printf("  wins %8.2f .. %8.2f deg", interval.from, interval.to()) +
                   Printf("  (%.2f deg wide)\n", interval.width);
        }
        // The share is a fraction of one, so 0.125 is shown as 12.50 %.
        out += Printf("  share of the circle: %.2f %%\n", 100.0 * sweep.share);
        if (sweep.robustAngle) out += Printf("  most robust angle: %.2f deg\n", *sweep.robustAngle);
        if (const auto miss = MissAngle(sweep)) out += Printf("  widest miss: %.2f deg\n", *miss);
        // The text rounds to two decimals while FormatJson keeps the full value: 31.2567 is shown
        // here as 31.26.
        if (solution.recordAngle) {
            out += Printf("  to record: \"winAngle\": %.2f (wins, and so do +-%.2f deg)\n", *solution.recordAngle,
                          kRecordNudge);
        } else {
            out += "  no angle wins with room either side: widen the level before recording a shot\n";
        }
        // The title is repeated on each error line so that the line can be understood on its own.
        for (const ShotFault& fault : solution.faults) {
            out += Title(solution) + ": error: the shot at " + Angle(fault.degrees) + " " +
                   DescribeVerdict(fault.verdict) + "\n";
        }
    }
    if (solutions.size() > 1) {
        // The total time is the one the caller passes in, not the sum of the levels' own times.
        // With 200 shots in 8 seconds the rate is 25.0; a time of zero gives 0 instead of a
        // division by zero.
        out += "All: " + std::to_string(shots) + " shots in " +
               Printf("%.2f s (%.1f shots/s)\n", seconds, seconds > 0.0 ? shots / seconds : 0.0);
    }
    out += std::string("Angles: ") + kConvention + ".\n";
    return out;
}

std::string FormatJson(const std::vector<LevelSolution>& solutions) {
    // This is the plain JSON type, which sorts its keys, so the members come out alphabetically
    // whatever order they are added in here.
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelSolution& solution : solutions) {
        const Sweep& sweep = solution.sweep;
        nlohmann::json intervals = nlohmann::json::array();
        for (const AngleInterval& interval : sweep.intervals) {
            intervals.push_back({{"from", interval.from},
                                 {"to", interval.to()},
                                 {"width", interval.width},
                                 {"centre", interval.centre()}});
        }
        nlohmann::json level = {{"level", solution.level.config.m_LevelObj},
                                {"number", solution.level.number},
                                {"step", solution.step},
                                {"shots", sweep.shots},
                                {"wallSeconds", solution.wallSeconds},
                                {"intervals", intervals},
                                {"share", sweep.share}};
        // Both branches are wrapped in JSON so that the conditional has one type. The key is
        // present either way, and readers need to test only for null.
        level["robustAngle"] = sweep.robustAngle ? nlohmann::json(*sweep.robustAngle) : nlohmann::json(nullptr);
        const auto miss = MissAngle(sweep);
        level["missAngle"] = miss ? nlohmann::json(*miss) : nlohmann::json(nullptr);
        level["recordAngle"] = solution.recordAngle ? nlohmann::json(*solution.recordAngle) : nlohmann::json(nullptr);
        nlohmann::json errors = nlohmann::json::array();
        for (const ShotFault& fault : solution.faults) {
            errors.push_back({{"angle", fault.degrees}, {"error", DescribeVerdict(fault.verdict)}});
        }
        // Written even when empty, so a level without faults has "errors": [].
        level["errors"] = errors;
        levels.push_back(level);
    }
    const nlohmann::json document = {{"angleConvention", kConvention}, {"levels", levels}};
    return document.dump(2) + "\n";
}

}  // namespace tw::levels
