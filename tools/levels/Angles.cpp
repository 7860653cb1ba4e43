/*
 * Finds the winning aim angles by shooting evenly spaced samples, then narrowing the edges between
 * wins and losses, one batch per round. Angles stay unwrapped during the search so that an arc
 * crossing 180 keeps its order; they are wrapped only for shooting and in the results. The
 * functions after SweepCircle just read a finished Sweep, and MissAngle depends on its arcs being
 * sorted.
 */
#include "tools/levels/Angles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tw::levels {

namespace {

constexpr double kFullCircle = 360.0;

/// An edge of a winning arc: the last winning and first losing angle known, unwrapped.
struct Bracket {
    // Either end may be the larger: an arc's left edge has its loss below its win, its right edge
    // above.
    double win;
    double loss;
    double middle() const { return 0.5 * (win + loss); }
};

std::vector<bool> Shoot(const ShotBatch& shoot, const std::vector<double>& unwrapped, int& shots) {
    std::vector<double> degrees;
    degrees.reserve(unwrapped.size());
    for (double angle : unwrapped) degrees.push_back(NormaliseDegrees(angle));
    std::vector<bool> wins = shoot(degrees);
    // Callers index the results by position, so a short answer would be read out of bounds.
    if (wins.size() != degrees.size()) throw std::runtime_error("a shot batch answered the wrong number of results");
    shots += static_cast<int>(degrees.size());
    return wins;
}

}  // namespace

double NormaliseDegrees(double degrees) {
    // The remainder keeps its sign and lies within one turn, so a single correction is enough:
    // -190 becomes 170, and -180 becomes 180.
    double wrapped = std::fmod(degrees, kFullCircle);
    if (wrapped <= -180.0) wrapped += kFullCircle;
    if (wrapped > 180.0) wrapped -= kFullCircle;
    return wrapped;
}

double AngleInterval::centre() const { return NormaliseDegrees(from + 0.5 * width); }

bool AngleInterval::Contains(double degrees) const {
    // Measures clockwise from the arc's start: with from 170 and width 20, -175 gives -345, then
    // 15, which is inside.
    double past = std::fmod(degrees - from, kFullCircle);
    if (past < 0.0) past += kFullCircle;
    return past <= width;
}

Sweep SweepCircle(const ShotBatch& shoot, const SweepOptions& options) {
    if (!(options.step > 0.0) || options.step > 180.0)
        throw std::invalid_argument("the step must be in (0, 180] degrees");
    if (!(options.tolerance > 0.0)) throw std::invalid_argument("the tolerance must be above 0 degrees");
    // The step is adjusted to fit the circle: 0.7 gives 514 samples about 0.7004 apart.
    const int count = std::max(2, static_cast<int>(std::lround(kFullCircle / options.step)));
    const double step = kFullCircle / count;

    Sweep sweep;
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) samples.push_back(step * i);
    const std::vector<bool> wins = Shoot(shoot, samples, sweep.shots);

    const auto firstLoss = std::find(wins.begin(), wins.end(), false);
    // Without a losing sample there is no edge to bisect, and 0 serves as the robust angle.
    if (firstLoss == wins.end()) {
        sweep.intervals.push_back({-180.0, kFullCircle});
        sweep.share = 1.0;
        sweep.robustAngle = 0.0;
        return sweep;
    }

    // Walk once round from a losing sample, so no run of wins is cut in two by the start.
    const int start = static_cast<int>(firstLoss - wins.begin());
    std::vector<Bracket> edges;  // left, right, left, right, ...
    // The walk ends on the losing sample it started from, so each left edge gets its right edge.
    // If nothing wins, no edges arise and the sweep stays empty.
    for (int i = start + 1; i <= start + count; ++i) {
        const bool win = wins[static_cast<size_t>(i % count)];
        const bool before = wins[static_cast<size_t>((i - 1) % count)];
        if (win && !before) edges.push_back({step * i, step * (i - 1)});
        if (!win && before) edges.push_back({step * (i - 1), step * i});
    }

    // Each round halves the open brackets; from 1 degree to a tolerance of 0.05 takes five rounds,
    // ending at 0.03125.
    for (;;) {
        std::vector<size_t> open;
        std::vector<double> middles;
        for (size_t e = 0; e < edges.size(); ++e) {
            if (std::abs(edges[e].win - edges[e].loss) > options.tolerance) {
                open.push_back(e);
                middles.push_back(edges[e].middle());
            }
        }
        if (open.empty()) break;
        const std::vector<bool> results = Shoot(shoot, middles, sweep.shots);
        for (size_t k = 0; k < open.size(); ++k) {
            // Replacing the end with the same outcome keeps the edge between a win and a loss.
            Bracket& edge = edges[open[k]];
            (results[k] ? edge.win : edge.loss) = middles[k];
        }
    }

    double widest = -1.0;
    for (size_t e = 0; e + 1 < edges.size(); e += 2) {
        const double from = edges[e].middle();
        const double width = std::max(0.0, edges[e + 1].middle() - from);
        const AngleInterval interval{NormaliseDegrees(from), width};
        sweep.intervals.push_back(interval);
        sweep.share += width / kFullCircle;
        if (width > widest) {
            widest = width;
            sweep.robustAngle = interval.centre();
        }
    }
    // The walk began at an arbitrary loss and the starts have since been wrapped, so clockwise
    // order must be restored.
    std::sort(sweep.intervals.begin(), sweep.intervals.end(),
              [](const AngleInterval& a, const AngleInterval& b) { return a.from < b.from; });
    return sweep;
}

}  // namespace tw::levels

namespace tw::levels {

std::optional<double> MissAngle(const Sweep& sweep) {
    if (sweep.intervals.empty()) return 180.0;
    if (sweep.share >= 1.0) return std::nullopt;
    std::optional<double> best;
    double widest = 0.0;
    const size_t count = sweep.intervals.size();
    for (size_t i = 0; i < count; ++i) {
        const AngleInterval& current = sweep.intervals[i];
        const AngleInterval& next = sweep.intervals[(i + 1) % count];
        // The last arc is followed by the first, which makes the difference negative: an arc
        // ending at 130 and one starting at -170 give -300, then a gap of 60 with its middle at
        // 160.
        double gap = next.from - current.to();
        while (gap <= 0.0) gap += 360.0;
        if (count == 1) gap = 360.0 - current.width;
        if (gap > widest) {
            widest = gap;
            best = NormaliseDegrees(current.to() + gap / 2.0);
        }
    }
    return best;
}

double WidestArc(const Sweep& sweep) {
    double widest = 0.0;
    for (const AngleInterval& interval : sweep.intervals) widest = std::max(widest, interval.width);
    return widest;
}

double NarrowArcShare(const Sweep& sweep, double degrees) {
    double narrow = 0.0;
    double total = 0.0;
    for (const AngleInterval& interval : sweep.intervals) {
        total += interval.width;
        // Strictly narrower: arcs of 0.5 and 9.5 with a limit of 1 give 0.5 / 10 = 0.05, while an
        // arc of exactly 1 would not count as narrow.
        if (interval.width < degrees) narrow += interval.width;
    }
    return total > 0.0 ? narrow / total : 0.0;
}

}  // namespace tw::levels
