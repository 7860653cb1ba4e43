#pragma once

namespace tw {
class GameObject;
}

namespace tw::game {

/// When a level has come to rest: nothing in it can still change how many dominoes
/// are down. The thresholds are the ones the physics puts a body to sleep below,
/// without its two seconds of waiting: a slower body cannot knock a domino over,
/// and a domino tipping over turns faster than kRestSpin all the way down.
struct LevelRest {
    /// Units per second.
    static constexpr float kRestSpeed = 0.1f;
    /// Radians per second.
    static constexpr float kRestSpin = 0.15f;
    /// A body this far below the level's origin has left every floor (the catch zone
    /// starts 2 units below the floor) and can no longer touch a piece.
    static constexpr float kOutOfPlayDepth = 2.0f;

    /// Every body under `level` that is still in play is asleep, kinematic, or slower
    /// than the thresholds.
    static bool IsAtRest(const GameObject& level);
};

}  // namespace tw::game
