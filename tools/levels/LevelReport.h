#pragma once
#include <string>
#include <vector>

#include "tools/levels/Solver.h"

namespace tw::levels {

/// The solutions for people: winning arcs, share of the circle, the robust angle,
/// and for several levels the shots per second over `wallSeconds` in all.
std::string FormatText(const std::vector<LevelSolution>& solutions, double wallSeconds);
/// The same for later tools, as one JSON document (angles in degrees, the
/// convention spelled out in "angleConvention").
std::string FormatJson(const std::vector<LevelSolution>& solutions);

}  // namespace tw::levels
