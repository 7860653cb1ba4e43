#pragma once
#include <string>
#include <vector>

#include "tools/levels/ShotSimulator.h"
#include "tools/levels/Solver.h"

namespace tw::levels {

struct AuditOptions {
    /// Shots at 0, step, 2 step ... up to a full turn, in degrees.
    double step = 5.0;
    ShotSetup shot;
    /// Worker processes; 0 for one per available core.
    int jobs = 0;
};

/// One level's shots at even steps round the circle, sorted by what they came to.
struct LevelAudit {
    LevelChoice level;
    int shots = 0;
    int won = 0;
    /// Angles announced lost whose level was won once at rest.
    std::vector<double> wrongLosses;
    /// Angles without a result within the time limit.
    std::vector<double> undecided;
    /// The shot that took longest from the launch to its result.
    double slowestSeconds = 0.0;
    double slowestAngle = 0.0;

    bool passed() const { return wrongLosses.empty() && undecided.empty(); }
};

/// Shoots every level at every step (no edge bisection, no record search): a check of
/// the level flow itself over the whole catalogue. All shots share the workers.
std::vector<LevelAudit> AuditLevels(const std::vector<LevelChoice>& levels, const AuditOptions& options);

/// Per level its wrong losses and shots without a result, then the totals.
std::string FormatAudit(const std::vector<LevelAudit>& audits, double wallSeconds);

}  // namespace tw::levels
