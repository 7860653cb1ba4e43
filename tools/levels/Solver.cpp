#include "tools/levels/Solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "game/progress/LevelSetting.h"
#include "tools/levels/WorkerPool.h"

namespace tw::levels {

namespace {

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Winning arcs found by sampling can hide losing angles, so a candidate is only
/// recorded once it and its neighbours at +-kRecordNudge have been replayed and won.
/// Candidates run from the middle of each arc outwards, widest arc first.
std::optional<double> FindRecordAngle(const Sweep& sweep, const ShotBatch& shoot) {
    std::vector<AngleInterval> arcs = sweep.intervals;
    std::sort(arcs.begin(), arcs.end(),
              [](const AngleInterval& a, const AngleInterval& b) { return a.width > b.width; });
    constexpr double kProbe = 0.1;
    for (const AngleInterval& arc : arcs) {
        if (arc.width < 2.0 * kRecordNudge) break;
        std::vector<double> candidates;
        // On the 0.01 degree grid the angle is written with, so the file replays what was tried.
        const auto onGrid = [](double degrees) { return NormaliseDegrees(std::round(degrees * 100.0) / 100.0); };
        for (double offset = 0.0; offset <= arc.width / 2.0 - kRecordNudge; offset += kProbe) {
            candidates.push_back(onGrid(arc.centre() + offset));
            if (offset > 0.0) candidates.push_back(onGrid(arc.centre() - offset));
        }
        // A few candidates per batch keep the workers busy without shooting the whole arc.
        constexpr size_t kBatch = 8;
        for (size_t first = 0; first < candidates.size(); first += kBatch) {
            const size_t last = std::min(candidates.size(), first + kBatch);
            std::vector<double> shots;
            for (size_t i = first; i < last; ++i) {
                for (double nudge : {-kRecordNudge, 0.0, kRecordNudge}) {
                    shots.push_back(NormaliseDegrees(candidates[i] + nudge));
                }
            }
            const std::vector<bool> won = shoot(shots);
            for (size_t i = 0; i < last - first; ++i) {
                if (won[3 * i] && won[3 * i + 1] && won[3 * i + 2]) return NormaliseDegrees(candidates[first + i]);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

LevelChoice ResolveLevel(const std::string& name) {
    const game::LevelSetting& catalogue = game::LevelSetting::Instance();
    if (IsNumber(name)) {
        const int number = name.size() > 6 ? 0 : std::stoi(name);
        if (number < 1 || number > catalogue.Count()) {
            throw std::invalid_argument("level " + name + " is not in the catalogue (1 to " +
                                        std::to_string(catalogue.Count()) + ")");
        }
        return {number, catalogue.levels[static_cast<size_t>(number - 1)]};
    }
    for (const game::LevelConfig& config : catalogue.levels) {
        if (config.m_LevelObj == name) return {config.Index + 1, config};
    }
    if (!Resources::Exists(name, "json")) throw std::invalid_argument("no level template '" + name + "'");
    LevelChoice outside;
    outside.config.m_LevelObj = name;
    return outside;
}

LevelSolution SolveLevel(const LevelChoice& level, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const int jobs = options.jobs > 0 ? options.jobs : AvailableCores();
    const ShotSetup setup = options.shot;
    const game::LevelConfig config = level.config;
    const auto shoot = [&](const std::vector<double>& degrees) {
        return RunInWorkers(degrees, jobs, [&](double angle) { return SimulateShot(config, angle, setup).won(); });
    };

    LevelSolution solution;
    solution.level = level;
    solution.sweep = SweepCircle(shoot, options.sweep);
    solution.step = 360.0 / std::max(2.0, std::round(360.0 / options.sweep.step));
    solution.recordAngle = FindRecordAngle(solution.sweep, shoot);
    solution.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return solution;
}

}  // namespace tw::levels
