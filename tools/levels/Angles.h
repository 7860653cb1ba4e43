#pragma once
#include <functional>
#include <optional>
#include <vector>

namespace tw::levels {

/// Aim angles are degrees in the horizontal plane: 0 is world +z (up the screen),
/// positive turns clockwise seen from above, towards +x. A shot at angle a flies
/// along (sin a, 0, cos a).

/// `degrees` brought into (-180, 180].
double NormaliseDegrees(double degrees);

/// A closed arc of winning angles from `from` (in (-180, 180]) clockwise over
/// `width` degrees; `to` = from + width may pass 180 when the arc wraps round.
struct AngleInterval {
    double from = 0.0;
    double width = 0.0;

    double to() const { return from + width; }
    /// The middle of the arc, in (-180, 180].
    double centre() const;
    bool Contains(double degrees) const;
};

/// Shoots every angle given (in (-180, 180]) and answers win or loss for each, in order.
using ShotBatch = std::function<std::vector<bool>(const std::vector<double>& degrees)>;

struct SweepOptions {
    /// Spacing of the first pass; 360 is divided into the nearest whole number of steps.
    double step = 1.0;
    /// Each edge of a winning arc is bisected until its bracket is no wider than this.
    double tolerance = 0.05;
};

struct Sweep {
    /// Winning arcs in clockwise order from the one nearest -180.
    std::vector<AngleInterval> intervals;
    /// The share of the circle that wins, 0 to 1: the level's difficulty.
    double share = 0.0;
    /// The centre of the widest arc: the shot with the most room either side.
    std::optional<double> robustAngle;
    /// Shots simulated, first pass and refinement.
    int shots = 0;
};

/// Samples the whole circle at `options.step`, joins neighbouring winning samples
/// into arcs (across 180/-180 too) and bisects every edge between a winning and a
/// losing sample. A winning arc narrower than the step that holds no sample is missed.
Sweep SweepCircle(const ShotBatch& shoot, const SweepOptions& options);

}  // namespace tw::levels

namespace tw::levels {

/// The width of the widest winning arc, 0 when nothing wins: how much room the best aim has.
double WidestArc(const Sweep& sweep);

/// The part of the winning share held by arcs narrower than `degrees`, 0 to 1 (0 when
/// nothing wins): shots there win by luck more than by aim.
double NarrowArcShare(const Sweep& sweep, double degrees = 1.0);

/// The middle of the widest losing arc between the winning ones: a shot that misses
/// by as much as it can. Empty when the whole circle wins; 180 when nothing wins.
std::optional<double> MissAngle(const Sweep& sweep);

}  // namespace tw::levels
