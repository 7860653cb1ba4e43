/*
 * Finds which launch angles win a level and picks one that is sturdy enough to record.
 * ResolveLevel turns a name or number into a level, SolveLevel sweeps the circle and then searches
 * the winning arcs, both through one shooting function that also collects faulty shots.
 * SolveLevels does this for many levels, handing whole levels to workers and carrying each
 * solution back as a line of numbers. Encode and Decode must therefore agree on the order of their
 * fields.
 */
#include "tools/levels/Solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "game/progress/LevelSetting.h"
#include "tools/levels/WorkerPool.h"

namespace tw::levels {

namespace {

// Digits only: an empty text or one with a sign is not a number and is looked up as a level name.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Winning arcs found by sampling can hide losing angles, so a candidate is only
/// recorded once it and its neighbours at +-kRecordNudge have been replayed and won.
/// Candidates run from the middle of each arc outwards, widest arc first.
std::optional<double> FindRecordAngle(const Sweep& sweep, const ShotBatch& shoot) {
    // A copy, so that sorting by width leaves the sweep's own arc order alone.
    std::vector<AngleInterval> arcs = sweep.intervals;
    std::sort(arcs.begin(), arcs.end(),
              [](const AngleInterval& a, const AngleInterval& b) { return a.width > b.width; });
    constexpr double kProbe = 0.1;
    for (const AngleInterval& arc : arcs) {
        // The arcs run from widest to narrowest, so once one is too narrow to hold both nudged
        // neighbours, the rest are too.
        if (arc.width < 2.0 * kRecordNudge) break;
        std::vector<double> candidates;
        // On the 0.01 degree grid the angle is written with, so the file replays what was tried.
        const auto onGrid = [](double degrees) { return NormaliseDegrees(std::round(degrees * 100.0) / 100.0); };
        // Stopping a nudge short of the arc's end keeps the neighbours inside it, apart from grid
        // rounding. The order is centre, +0.1, -0.1, +0.2, -0.2 and so on.
        for (double offset = 0.0; offset <= arc.width / 2.0 - kRecordNudge; offset += kProbe) {
            candidates.push_back(onGrid(arc.centre() + offset));
            if (offset > 0.0) candidates.push_back(onGrid(arc.centre() - offset));
        }
        // A few candidates per batch keep the workers busy without shooting the whole arc.
        constexpr size_t kBatch = 8;
        // Eight candidates make 24 shots. With 11 candidates the second batch holds the remaining
        // 3.
        for (size_t first = 0; first < candidates.size(); first += kBatch) {
            const size_t last = std::min(candidates.size(), first + kBatch);
            std::vector<double> shots;
            for (size_t i = first; i < last; ++i) {
                // Each candidate takes three places in a row, so candidate i of the batch has its
                // results at 3 * i to 3 * i + 2 below.
                for (double nudge : {-kRecordNudge, 0.0, kRecordNudge}) {
                    shots.push_back(NormaliseDegrees(candidates[i] + nudge));
                }
            }
            const std::vector<bool> won = shoot(shots);
            for (size_t i = 0; i < last - first; ++i) {
                // Results are read in candidate order, so within a batch the angle nearest the
                // arc's middle is taken first.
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
        // More than six digits become 0, which the range check refuses; std::stoi would throw its
        // own error on a number too large for int.
        const int number = name.size() > 6 ? 0 : std::stoi(name);
        if (number < 1 || number > catalogue.Count()) {
            throw std::invalid_argument("level " + name + " is not in the catalogue (1 to " +
                                        std::to_string(catalogue.Count()) + ")");
        }
        // Catalogue numbers start at 1, so level 12 is entry 11.
        return {number, catalogue.levels[static_cast<size_t>(number - 1)]};
    }
    for (const game::LevelConfig& config : catalogue.levels) {
        if (config.m_LevelObj == name) return {config.Index + 1, config};
    }
    // A template outside the catalogue can still be solved: it gets a default config with just the
    // object name set.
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
    LevelSolution solution;
    // Shared by the sweep and the record search, so faults met in either end up in the same list.
    const auto shoot = [&](const std::vector<double>& degrees) {
        // A verdict fits in one byte, which is all that comes back from a worker; wins and faults
        // are worked out here from those codes.
        const std::vector<unsigned char> verdicts = RunCodesInWorkers(degrees, jobs, [&](double angle) {
            return static_cast<unsigned char>(SimulateShot(config, angle, setup).verdict());
        });
        std::vector<bool> wins(degrees.size(), false);
        for (size_t i = 0; i < degrees.size(); ++i) {
            const auto verdict = static_cast<ShotVerdict>(verdicts[i]);
            // Undecided shots and wrong losses count as not won, so they can't become part of a
            // recorded angle.
            wins[i] = verdict == ShotVerdict::Won;
            if (verdict != ShotVerdict::Undecided && verdict != ShotVerdict::WrongLoss) continue;
            // An angle shot again, for instance as the neighbour of another candidate, is listed
            // once. The comparison is exact, so angles that differ by a rounding error stay
            // separate.
            const bool known = std::any_of(solution.faults.begin(), solution.faults.end(),
                                           [&](const ShotFault& fault) { return fault.degrees == degrees[i]; });
            if (!known) solution.faults.push_back({degrees[i], verdict});
        }
        return wins;
    };

    solution.level = level;
    solution.sweep = SweepCircle(shoot, options.sweep);
    // The step that divides the circle evenly, with at least two shots: 7 degrees becomes 360 /
    // 51, about 7.06, and 300 becomes 180.
    solution.step = 360.0 / std::max(2.0, std::round(360.0 / options.sweep.step));
    // Needs the arcs of the finished sweep, so it can't run earlier; its shots count towards the
    // wall time too.
    solution.recordAngle = FindRecordAngle(solution.sweep, shoot);
    solution.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return solution;
}

}  // namespace tw::levels

namespace tw::levels {

namespace {

/// A solution's numbers as text, to come back from a worker process.
std::string Encode(const LevelSolution& solution) {
    std::string text;
    auto put = [&text](double value) {
        char number[32];
        // Seventeen significant digits bring a double back exactly, and the trailing space
        // separates it from the next number.
        std::snprintf(number, sizeof number, "%.17g ", value);
        text += number;
    };
    const Sweep& sweep = solution.sweep;
    put(sweep.share);
    put(sweep.shots);
    put(solution.step);
    put(solution.wallSeconds);
    // An optional angle is written as a flag and a value, with 0 standing in when there is none,
    // so it takes two numbers either way.
    put(sweep.robustAngle ? 1 : 0);
    put(sweep.robustAngle.value_or(0.0));
    put(solution.recordAngle ? 1 : 0);
    put(solution.recordAngle.value_or(0.0));
    // Lists go out as a count followed by pairs, which tells Decode where each one ends.
    put(static_cast<double>(sweep.intervals.size()));
    for (const AngleInterval& interval : sweep.intervals) {
        put(interval.from);
        put(interval.width);
    }
    put(static_cast<double>(solution.faults.size()));
    for (const ShotFault& fault : solution.faults) {
        put(fault.degrees);
        put(static_cast<double>(fault.verdict));
    }
    return text;
}

LevelSolution Decode(const LevelChoice& level, const std::string& text) {
    std::istringstream in(text);
    auto get = [&in] {
        double value = 0.0;
        // A missing or unreadable number stops the decoding instead of passing as zero.
        if (!(in >> value)) throw std::runtime_error("a level worker's answer is cut short");
        return value;
    };
    LevelSolution solution;
    solution.level = level;
    Sweep& sweep = solution.sweep;
    sweep.share = get();
    sweep.shots = static_cast<int>(get());
    solution.step = get();
    solution.wallSeconds = get();
    // The value after the flag is read even when the flag is 0; skipping it would shift all later
    // fields.
    if (get() != 0.0)
        sweep.robustAngle = get();
    else
        get();
    if (get() != 0.0)
        solution.recordAngle = get();
    else
        get();
    const size_t intervals = static_cast<size_t>(get());
    for (size_t i = 0; i < intervals; ++i) {
        AngleInterval interval;
        interval.from = get();
        interval.width = get();
        sweep.intervals.push_back(interval);
    }
    const size_t faults = static_cast<size_t>(get());
    for (size_t i = 0; i < faults; ++i) {
        ShotFault fault;
        fault.degrees = get();
        fault.verdict = static_cast<ShotVerdict>(static_cast<int>(get()));
        solution.faults.push_back(fault);
    }
    return solution;
}

}  // namespace

std::vector<LevelSolution> SolveLevels(const std::vector<LevelChoice>& levels, const SolveOptions& options) {
    const int jobs = options.jobs > 0 ? options.jobs : AvailableCores();
    std::vector<LevelSolution> solutions;
    // With a single level or a single job nothing is gained by sharing out levels, so they are
    // solved in turn and SolveLevel spreads its own shots over the jobs.
    if (levels.size() < 2 || jobs < 2) {
        for (const LevelChoice& level : levels) solutions.push_back(SolveLevel(level, options));
        return solutions;
    }
    SolveOptions alone = options;
    // The levels already run side by side, so each is solved with one job; otherwise every worker
    // would ask for a full set of its own.
    alone.jobs = 1;
    // Bonus levels hold the most dominoes and take longest: start them first so no
    // worker is left with one at the end.
    std::vector<size_t> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return levels[i].config.IsBonusLevel; });
    const std::vector<std::string> answers = RunTasksInWorkers(
        levels.size(), jobs, [&](size_t task) { return Encode(SolveLevel(levels[order[task]], alone)); });
    solutions.resize(levels.size());
    // Answers come in task order and go back to the caller's order: if the third of three levels
    // is the bonus one, order is 2, 0, 1 and answer 0 fills solution 2.
    for (size_t task = 0; task < order.size(); ++task)
        solutions[order[task]] = Decode(levels[order[task]], answers[task]);
    return solutions;
}

}  // namespace tw::levels
