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
    solution.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return solution;
}

}  // namespace tw::levels
