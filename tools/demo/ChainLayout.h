#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace tw {

/// Where the chain demo's pieces stand; shared with the benchmark so that its bare
/// baseline draws exactly the same boxes.
struct ChainLayout {
    /// A domino's width (x), height (y) and thickness (z, the way it falls).
    static constexpr Vector3 kDominoSize{0.56f, 1.0f, 0.17f};
    /// Centre-to-centre distance along the path.
    static constexpr float kSpacing = 0.46f;
    static constexpr float kBallRadius = 0.36f;

    struct Piece {
        Vector3 position;
        float yawDegrees;  ///< turn about +y; 0 faces along +z
    };

    /// `count` dominoes standing on the floor (y = 0) along a gentle S-curve that
    /// starts at the origin heading along +z.
    static std::vector<Piece> Dominoes(int count);
    /// Bright toy colours, one per domino, running through the palette.
    static Color DominoColor(int index);
    /// Where the ball starts, behind the first domino.
    static Vector3 BallStart();
};

}  // namespace tw
