#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/progress/LevelConfig.h"
#include "tools/levels/Angles.h"
#include "tools/levels/ShotSimulator.h"

namespace tw::levels {

/// A level to solve: a catalogue number as the player sees it ("1" is the first
/// level) or a template's resource name ("Levels/Level_001").
struct LevelChoice {
    /// The catalogue number, or 0 for a template outside the catalogue.
    int number = 0;
    game::LevelConfig config;
};

/// Looks `name` up in the catalogue "Level Setting"; a template path not in the
/// catalogue is solved with default settings. Throws std::invalid_argument for a
/// number outside the catalogue or a template that does not exist.
LevelChoice ResolveLevel(const std::string& name);

struct SolveOptions {
    SweepOptions sweep;
    ShotSetup shot;
    /// Worker processes; 0 for one per available core.
    int jobs = 0;
};

/// A shot that is a fault of the level rather than a plain win or miss.
struct ShotFault {
    double degrees = 0.0;
    /// ShotVerdict::Undecided or ShotVerdict::WrongLoss.
    ShotVerdict verdict = ShotVerdict::Undecided;
};

struct LevelSolution {
    LevelChoice level;
    Sweep sweep;
    /// The step the first pass used after dividing the circle evenly.
    double step = 0.0;
    double wallSeconds = 0.0;
    /// An angle to record as the level's winning shot: it wins, and so do the shots
    /// `kRecordNudge` degrees either side of it (checked by replaying all three).
    std::optional<double> recordAngle;
    /// Shots without a result within the time limit, and shots announced lost whose
    /// level was won at rest, in the order first met, each angle once.
    std::vector<ShotFault> faults;
};

/// How far either side of a recorded shot must still win.
constexpr double kRecordNudge = 0.25;

/// Sweeps the circle of aim angles for `level`, every shot simulated in its own
/// worker process. A fault counts as a miss for the sweep and is listed besides.
LevelSolution SolveLevel(const LevelChoice& level, const SolveOptions& options);

/// Solves several levels at once: each worker process solves whole levels one after
/// another, which keeps every core busy where one level's edge bisection alone would
/// leave most of them waiting. One level is solved as SolveLevel does.
std::vector<LevelSolution> SolveLevels(const std::vector<LevelChoice>& levels, const SolveOptions& options);

}  // namespace tw::levels
