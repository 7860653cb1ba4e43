#pragma once
#include <string>
#include <vector>

#include "tools/levels/Solver.h"

namespace tw::levels {

/// Writes the difficulty ramp of solved catalogue levels: a bar chart (PNG) of each
/// level's winning share and a Markdown table with the figures behind it, including
/// how long the solving took. Throws std::runtime_error when a file cannot be written.
void WriteDifficultyReport(const std::vector<LevelSolution>& solutions, int jobs, double wallSeconds,
                           const std::string& chartPath, const std::string& tablePath);

}  // namespace tw::levels
