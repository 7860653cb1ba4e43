/*
 * Judges a recorded shot against limits on how dominoes and ball should move. FindStraightChains
 * matches the source's chains to domino indices in the trace, and JudgeFeel needs those lists to
 * check the pace of the fall; its checks on single dominoes and on the ball use the trace alone.
 * Each broken limit becomes a FeelBreak holding the figure and the limit, which DescribeBreak
 * words according to the rule. MeasureFeel stands apart: it passes no judgement and reports only
 * the largest rise and travel.
 */
#include "tools/levels/FeelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

#include <glm/geometric.hpp>

#include "tools/levels/Arrangements.h"

namespace tw::levels {

namespace {

/// A laid-out domino settles by a hair before the shot; further off is another piece.
constexpr float kSameDomino = 0.1f;
/// The blast reaches 2 units; a domino standing this near a bomb falls with it.
constexpr float kBombReach = 2.5f;

float Horizontal(const Vector3& v) { return std::hypot(v.x, v.z); }

}  // namespace

std::vector<std::vector<size_t>> FindStraightChains(const LevelSource& source, const ShotTrace& trace) {
    // Bombs are gathered in a pass of their own, since one may come after the chain it stands
    // beside in the source.
    std::vector<Vector2> bombs;
    for (const PieceSource& piece : source.pieces) {
        if (const auto* pickup = std::get_if<Pickup>(&piece); pickup && pickup->kind == PickupKind::Bomb)
            bombs.push_back(pickup->at);
    }
    std::vector<std::vector<size_t>> chains;
    for (const PieceSource& piece : source.pieces) {
        const auto* chain = std::get_if<DominoChain>(&piece);
        if (!chain) continue;
        std::vector<size_t> members;
        bool blasted = false;
        // Lays the chain out again to learn where its dominoes should stand, then looks for each
        // one in the trace. Walking the placements, not the trace, keeps members in laying order,
        // which the pace check depends on.
        for (const Placement& placement : LayChain(*chain)) {
            const Vector2 at{placement.position.x, placement.position.z};
            // Measured on the ground plane, so height plays no part. A single placement within
            // reach rules out the whole chain.
            for (const Vector2& bomb : bombs) blasted = blasted || glm::length(at - bomb) < kBombReach;
            for (size_t i = 0; i < trace.restCentres.size(); ++i) {
                // Rest centres include the level's origin while placements do not, so it is
                // subtracted first. A placement with no domino near enough is skipped.
                if (glm::length(trace.restCentres[i] - trace.levelOrigin - placement.position) < kSameDomino) {
                    members.push_back(i);
                    break;
                }
            }
        }
        // Three members give two gaps, the fewest that can be compared with each other.
        if (!blasted && members.size() >= 3) chains.push_back(std::move(members));
    }
    return chains;
}

std::vector<FeelBreak> JudgeFeel(const ShotTrace& trace, std::span<const std::vector<size_t>> chains,
                                 const FeelLimits& limits) {
    std::vector<FeelBreak> breaks;
    // Takes the extremes over the whole shot, so a domino yields at most one Rise and one
    // LeavesFloor break, each with its worst figure. `heights` must have an entry for every rest
    // centre.
    for (size_t i = 0; i < trace.restCentres.size(); ++i) {
        double rise = 0.0;
        double lowest = trace.restCentres[i].y;
        for (const std::vector<DominoSample>& step : trace.dominoes) {
            // A step may hold fewer samples than there are rest centres; such steps are passed
            // over for this domino.
            if (i >= step.size()) continue;
            rise = std::max(rise, static_cast<double>(step[i].centre.y - trace.restCentres[i].y));
            lowest = std::min(lowest, static_cast<double>(step[i].centre.y));
        }
        const double allowed = limits.riseShare * trace.heights[i];
        if (rise > allowed) breaks.push_back({FeelRule::Rise, static_cast<int>(i), rise, allowed});
        // A crate is there to be pushed off a ledge into the drop.
        const double floor = trace.lowestFloorTop - limits.leaveDepth;
        const bool dropped = i < trace.countedBySpeed.size() && trace.countedBySpeed[i];
        if (lowest < floor && !dropped) breaks.push_back({FeelRule::LeavesFloor, static_cast<int>(i), lowest, floor});
    }

    for (const std::vector<size_t>& chain : chains) {
        // Each fallen member's place along the chain, in the order they reached the tilt.
        std::vector<std::pair<double, size_t>> falls;
        for (size_t place = 0; place < chain.size(); ++place) {
            const double at = trace.TimeToTilt(chain[place], limits.waveTilt);
            // A negative time means the domino never reached the tilt. It is left out, so the next
            // gap spans the place it leaves.
            if (at >= 0.0) falls.push_back({at, place});
        }
        if (falls.size() < 3) continue;
        std::sort(falls.begin(), falls.end());
        // The first two to fall set the direction, so a chain may run from either end. Places 4,
        // 3, 2 run backwards and pass; places 2, 3, 1 start forwards, and 1 is out of turn.
        const bool forwards = falls[1].second > falls[0].second;
        std::vector<double> gaps;
        for (size_t k = 1; k < falls.size(); ++k) {
            if ((falls[k].second > falls[k - 1].second) != forwards) {
                // Out of turn: the wave does not run along the chain.
                breaks.push_back({FeelRule::Pace, static_cast<int>(chain[falls[k].second]),
                                  falls[k].first - falls[k - 1].first, 0.0});
            }
            gaps.push_back(falls[k].first - falls[k - 1].first);
        }
        // Works on a copy, because nth_element reorders its input and the gaps must stay in step
        // with `falls`.
        std::vector<double> sorted = gaps;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        // For an even count this is the upper of the two middle gaps. Gaps of 0.05, 0.06 and 0.20
        // s have a median of 0.06, so at a factor of 2 the allowed range is 0.03 to 0.12 and the
        // last is too slow.
        const double median = sorted[sorted.size() / 2];
        for (size_t k = 0; k < gaps.size(); ++k) {
            const bool tooFast = gaps[k] < median / limits.paceFactor;
            const bool tooSlow = gaps[k] > median * limits.paceFactor;
            if (tooFast || tooSlow) {
                // Gap k lies between falls k and k + 1, so the later domino is the one named.
                breaks.push_back({FeelRule::Pace, static_cast<int>(chain[falls[k + 1].second]), gaps[k],
                                  tooFast ? median / limits.paceFactor : median * limits.paceFactor});
            }
        }
    }

    const auto hit =
        std::find_if(trace.ball.begin(), trace.ball.end(), [](const BallSample& sample) { return sample.hasHitPiece; });
    // Two samples before the hit are needed: the last gives the speed and position, and both
    // together give the direction of travel.
    if (hit != trace.ball.end() && hit - trace.ball.begin() >= 2) {
        const size_t at = static_cast<size_t>(hit - trace.ball.begin());
        const double before = trace.ball[at - 1].speed;
        // With 0.02 s steps a delay of 0.1 s looks 5 samples past the hit. If the trace ends
        // sooner, its last sample is used.
        const size_t later = std::min(trace.ball.size() - 1,
                                      at + static_cast<size_t>(std::lround(limits.slowdownDelay / trace.stepSeconds)));
        const double after = trace.ball[later].speed;
        // At a limit of 0.75, a ball going from 8 to 7 breaks the rule (7 > 6) and is reported as
        // 0.875. A ball with no speed before the hit is reported as 0, avoiding a division by
        // zero.
        if (after > limits.hitSlowdown * before) {
            breaks.push_back({FeelRule::BallKeepsSpeed, -1, before > 0.0 ? after / before : 0.0, limits.hitSlowdown});
        }
        Vector3 run = trace.ball[at - 1].centre - trace.ball[at - 2].centre;
        run.y = 0.0f;
        // A ball that was not moving along the ground has no run to come back against, and
        // normalizing a zero vector would give NaN.
        if (glm::length(run) > 1e-6f) {
            run = glm::normalize(run);
            const Vector3 struck = trace.ball[at - 1].centre;
            double back = 0.0;
            for (size_t k = at; k < trace.ball.size(); ++k) {
                // Projects the way back onto the run, so sideways movement and height do not
                // count. Running along +x and struck at x = 3, a ball later at x = 1 has come back
                // 2. Moving onwards gives negative values, which leave the 0 in place.
                back = std::max(back, static_cast<double>(glm::dot(struck - trace.ball[k].centre, run)));
            }
            if (back > limits.bounceBack) breaks.push_back({FeelRule::BallBouncesBack, -1, back, limits.bounceBack});
        }
    }
    return breaks;
}

FeelFigures MeasureFeel(const ShotTrace& trace, const FeelLimits& limits) {
    FeelFigures figures;
    for (size_t i = 0; i < trace.restCentres.size(); ++i) {
        for (const std::vector<DominoSample>& step : trace.dominoes) {
            if (i >= step.size()) continue;
            // Off the board it only falls: the travel that shows is on it.
            if (step[i].centre.y < trace.lowestFloorTop - limits.leaveDepth) break;
            const Vector3 moved = step[i].centre - trace.restCentres[i];
            // Only a strictly larger figure replaces the worst, so the lowest index wins a tie and
            // the domino stays -1 when nothing rises.
            if (moved.y > figures.worstRise) {
                figures.worstRise = moved.y;
                figures.worstRiseDomino = static_cast<int>(i);
            }
            if (Horizontal(moved) > figures.worstTravel) {
                figures.worstTravel = Horizontal(moved);
                figures.worstTravelDomino = static_cast<int>(i);
            }
        }
    }
    return figures;
}

std::string DescribeBreak(const FeelBreak& broken) {
    char text[160];
    const int domino = broken.domino;
    switch (broken.rule) {
        case FeelRule::Rise:
            std::snprintf(text, sizeof text, "domino %d rises %.2f above where it stood (at most %.2f)", domino,
                          broken.figure, broken.limit);
            break;
        case FeelRule::LeavesFloor:
            std::snprintf(text, sizeof text, "domino %d leaves the board: its centre drops to %.2f (floor ends %.2f)",
                          domino, broken.figure, broken.limit);
            break;
        case FeelRule::Pace:
            // Exact comparison works here because JudgeFeel stores a literal 0.0 for a domino out
            // of turn.
            if (broken.limit == 0.0) {
                std::snprintf(text, sizeof text, "domino %d falls out of turn along its chain", domino);
            } else {
                // One limit serves both directions: a figure below it was too quick, so the limit
                // reads as a minimum, otherwise as a maximum.
                std::snprintf(text, sizeof text,
                              "domino %d falls %.3f s after the one before (the chain's pace allows %s%.3f s)", domino,
                              broken.figure, broken.figure < broken.limit ? "at least " : "at most ", broken.limit);
            }
            break;
        case FeelRule::BallKeepsSpeed:
            std::snprintf(text, sizeof text,
                          "the ball keeps %.0f %% of its speed after its first hit (at most %.0f %%)",
                          100.0 * broken.figure, 100.0 * broken.limit);
            break;
        case FeelRule::BallBouncesBack:
            std::snprintf(text, sizeof text, "the ball bounces %.2f back from its first hit (at most %.2f)",
                          broken.figure, broken.limit);
            break;
    }
    return text;
}

}  // namespace tw::levels
