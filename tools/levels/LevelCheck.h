#pragma once
#include <string>
#include <vector>

#include "tools/levels/Catalogue.h"
#include "tools/levels/FeelRules.h"
#include "tools/levels/ShotSimulator.h"

namespace tw::levels {

struct CheckOptions {
    std::string sourcesFolder;
    std::string assetsFolder;
    /// Shots this far either side of the recorded one must win too.
    double nudge = 0.25;
    ShotSetup shot;
    /// Worker processes; 0 for one per available core.
    int jobs = 0;
    /// Judge how the recorded shots look (FeelRules) and how soon a miss is told.
    bool judgeFeel = true;
    FeelLimits feel;
    /// The recorded miss is told lost within this many game seconds of the launch.
    double missResultSeconds = 8.0;
};

/// How one level's recorded shots look.
struct LevelFeel {
    int level = 0;
    FeelFigures figures;
    /// The rules the recorded shot breaks, each once per level.
    std::vector<FeelRule> broken;
    bool slowMiss = false;
    double missSeconds = 0.0;
};

struct CheckReport {
    /// One line per fault, naming the level and its source.
    std::vector<std::string> problems;
    int levels = 0;
    int shots = 0;
    /// With CheckOptions::judgeFeel, one entry per level.
    std::vector<LevelFeel> feel;
    double wallSeconds = 0.0;

    bool passed() const { return problems.empty(); }
};

/// Checks the whole catalogue: every source reads and builds to the files in the
/// assets folder, every resource, text and picture a level names exists, and every
/// level's recorded shot wins (also `nudge` degrees either side) and its recorded
/// miss loses when replayed headlessly; a replayed shot without a result, or one
/// announced lost whose level is won at rest, is a fault whatever it should do. The resources must point at the assets.
CheckReport CheckCatalogue(const CheckOptions& options);

}  // namespace tw::levels
