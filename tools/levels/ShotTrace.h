#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tw::levels {

/// One domino at one fixed step.
struct DominoSample {
    Vector3 centre{0.0f};
    float tiltDegrees = 0.0f;
};

/// The ball at one fixed step.
struct BallSample {
    Vector3 centre{0.0f};
    float speed = 0.0f;
    /// The ball has touched a piece by this step.
    bool hasHitPiece = false;
};

/// A shot followed step by step, from the release to a little after its result.
struct ShotTrace {
    double stepSeconds = 0.0;
    /// Where the level's root stands: its sources' coordinates are relative to it.
    Vector3 levelOrigin{0.0f};
    /// Each domino's centre when the ball is released, and its height.
    std::vector<Vector3> restCentres;
    std::vector<float> heights;
    /// Pieces counted down by speed (crates): they are pushed, not tipped.
    std::vector<bool> countedBySpeed;
    /// The lowest floor top of the level: below it a piece has left the board.
    float lowestFloorTop = 0.0f;
    /// samples[step][domino], in the level's domino order.
    std::vector<std::vector<DominoSample>> dominoes;
    std::vector<BallSample> ball;

    /// The seconds from the release at which `domino` first tilts past `degrees`
    /// (between two steps by interpolation), or a negative number if it never does.
    double TimeToTilt(size_t domino, float degrees) const;
};

/// The trace as CSV, one row per fixed step and piece: "step,seconds,piece,x,y,z,tilt,speed"
/// where piece is the domino's number or "ball" (tilt empty) and speed is the ball's.
std::string FormatTraceCsv(const ShotTrace& trace);

}  // namespace tw::levels
