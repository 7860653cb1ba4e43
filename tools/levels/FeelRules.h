#pragma once
#include <span>
#include <string>
#include <vector>

#include "tools/levels/LevelSource.h"
#include "tools/levels/ShotTrace.h"

namespace tw::levels {

/// How a shot should look: pieces tip rather than fly, and the fall travels as a wave.
struct FeelLimits {
    /// A domino's centre rises at most this share of its height above where it stood.
    float riseShare = 0.25f;
    /// A centre this far below the level's lowest floor top has left the board (crates,
    /// counted down by speed, may: they are meant to drop off a ledge).
    float leaveDepth = 0.5f;
    /// The tilt at which a domino counts as passing the wave on.
    float waveTilt = 45.0f;
    /// Along a chain each gap between neighbours' falls stays within this factor of the median.
    double paceFactor = 2.0;
    /// Shortly after its first hit the ball runs at most this share of its speed before it.
    float hitSlowdown = 0.75f;
    double slowdownDelay = 0.1;
    /// After its first hit the ball comes back at most this far against its run.
    float bounceBack = 1.5f;
};

enum class FeelRule : unsigned char { Rise, LeavesFloor, Pace, BallKeepsSpeed, BallBouncesBack };

struct FeelBreak {
    FeelRule rule = FeelRule::Rise;
    /// The domino in the level's order, or -1 for the ball.
    int domino = -1;
    /// The figure that broke the rule, and the limit it broke.
    double figure = 0.0;
    double limit = 0.0;
};

/// The worst of a shot, to compare tunings.
struct FeelFigures {
    double worstRise = 0.0;
    int worstRiseDomino = -1;
    double worstTravel = 0.0;
    int worstTravelDomino = -1;
};

/// Dominoes of the trace, each list one straight chain of the source in laying order.
/// A chain within a bomb's reach is left out: the blast topples it at once, not as a wave.
std::vector<std::vector<size_t>> FindStraightChains(const LevelSource& source, const ShotTrace& trace);

std::vector<FeelBreak> JudgeFeel(const ShotTrace& trace, std::span<const std::vector<size_t>> chains,
                                 const FeelLimits& limits = {});

FeelFigures MeasureFeel(const ShotTrace& trace, const FeelLimits& limits = {});

/// "domino 3 rises 0.62 (limit 0.25)".
std::string DescribeBreak(const FeelBreak& broken);

}  // namespace tw::levels
