/*
 * Fires shots at evenly spaced angles round the circle for a list of levels and turns the outcomes
 * into a text report. AuditLevels flattens levels and angles into one task list, has workers
 * simulate the tasks, then folds their text answers into one tally per level. The task number is
 * what links an answer to its shot, so the task list has to stay as it is until the answers are
 * read. FormatAudit works on the finished tallies alone and takes the elapsed time from its
 * caller.
 */
#include "tools/levels/ShotAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/levels/WorkerPool.h"

namespace tw::levels {

namespace {

// `level` is an index into the caller's list, not into the bonus-first order, so results land in
// the right tally whatever order the shots run in.
struct AuditShot {
    size_t level = 0;
    double degrees = 0.0;
};

std::string Angles(const std::vector<double>& degrees) {
    std::string text;
    for (double angle : degrees) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.2f", text.empty() ? "" : ", ", angle);
        text += number;
    }
    return text;
}

// A level without a positive number goes by its object name alone.
std::string Title(const LevelChoice& level) {
    const std::string& name = level.config.m_LevelObj;
    return level.number > 0 ? "Level " + std::to_string(level.number) + " (" + name + ")" : name;
}

}  // namespace

std::vector<LevelAudit> AuditLevels(const std::vector<LevelChoice>& levels, const AuditOptions& options) {
    // The step is bent so that a whole number of shots fills the circle: 7 degrees gives 360 / 7 =
    // 51.4, hence 51 shots about 7.06 degrees apart. However large the step, one shot remains.
    const int steps = std::max(1, static_cast<int>(std::lround(360.0 / options.step)));
    const double step = 360.0 / steps;
    // Bonus levels hold the most dominoes and take longest: their shots go first.
    std::vector<size_t> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return levels[i].config.IsBonusLevel; });
    std::vector<AuditShot> shots;
    for (size_t level : order) {
        // Multiplying instead of adding up keeps rounding errors from building, and k stops short
        // of 360 degrees, which would repeat the shot at 0.
        for (int k = 0; k < steps; ++k) shots.push_back({level, step * k});
    }

    const int jobs = options.jobs > 0 ? options.jobs : AvailableCores();
    const std::vector<std::string> answers = RunTasksInWorkers(shots.size(), jobs, [&](size_t task) {
        const AuditShot& shot = shots[task];
        const ShotOutcome outcome = SimulateShot(levels[shot.level].config, shot.degrees, options.shot);
        // A win after 4.25 s travels back as "1 4.250000"; the reading loop below relies on this
        // order and on the enum's numbers.
        return std::to_string(static_cast<int>(outcome.verdict())) + " " + std::to_string(outcome.seconds);
    });

    std::vector<LevelAudit> audits(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) audits[i].level = levels[i];
    for (size_t task = 0; task < shots.size(); ++task) {
        LevelAudit& audit = audits[shots[task].level];
        int code = 0;
        double seconds = 0.0;
        std::istringstream(answers[task]) >> code >> seconds;
        const auto verdict = static_cast<ShotVerdict>(code);
        ++audit.shots;
        // An undecided shot ran to the time limit, so its seconds measure the limit and would
        // drown the slowest real result.
        if (verdict != ShotVerdict::Undecided && seconds > audit.slowestSeconds) {
            audit.slowestSeconds = seconds;
            audit.slowestAngle = shots[task].degrees;
        }
        if (verdict == ShotVerdict::Won) ++audit.won;
        if (verdict == ShotVerdict::WrongLoss) audit.wrongLosses.push_back(shots[task].degrees);
        if (verdict == ShotVerdict::Undecided) audit.undecided.push_back(shots[task].degrees);
    }
    for (LevelAudit& audit : audits) {
        std::sort(audit.wrongLosses.begin(), audit.wrongLosses.end());
        std::sort(audit.undecided.begin(), audit.undecided.end());
    }
    return audits;
}

std::string FormatAudit(const std::vector<LevelAudit>& audits, double wallSeconds) {
    std::string out;
    int shots = 0, won = 0, wrongLosses = 0, undecided = 0, faultyLevels = 0;
    const LevelAudit* slowest = nullptr;
    for (const LevelAudit& audit : audits) {
        // Points into the caller's vector; on a tie the earlier level stays.
        if (!slowest || audit.slowestSeconds > slowest->slowestSeconds) slowest = &audit;
        shots += audit.shots;
        won += audit.won;
        wrongLosses += static_cast<int>(audit.wrongLosses.size());
        undecided += static_cast<int>(audit.undecided.size());
        // A level counts once here, however many of its angles went wrong.
        if (!audit.passed()) ++faultyLevels;
        char line[160];
        std::snprintf(line, sizeof line,
                      ": %d shots, %d won, %zu lost with every domino down at rest, %zu without a result\n",
                      audit.shots, audit.won, audit.wrongLosses.size(), audit.undecided.size());
        // The title is joined outside the fixed buffer, so a long object name can't cut the
        // figures off.
        out += Title(audit.level) + line;
        if (!audit.wrongLosses.empty()) {
            out +=
                Title(audit.level) + ": error: announced lost, won at rest at " + Angles(audit.wrongLosses) + " deg\n";
        }
        if (!audit.undecided.empty()) {
            out += Title(audit.level) + ": error: no result within the time limit at " + Angles(audit.undecided) +
                   " deg\n";
        }
    }
    char total[256];
    std::snprintf(total, sizeof total,
                  "All %zu levels: %d shots in %.1f s, %d won, %d lost with every domino down at rest, %d without a "
                  "result (%d levels at fault)\n",
                  audits.size(), shots, wallSeconds, won, wrongLosses, undecided, faultyLevels);
    out += total;
    // Without levels there is no slowest one to name, and a level without shots has no angle to
    // report.
    if (slowest && slowest->shots > 0) {
        char line[200];
        std::snprintf(line, sizeof line, "Slowest result: %.2f s after the launch, %s at %.2f deg\n",
                      slowest->slowestSeconds, Title(slowest->level).c_str(), slowest->slowestAngle);
        out += line;
    }
    return out;
}

}  // namespace tw::levels
