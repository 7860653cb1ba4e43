#pragma once

namespace tw {
class GameObject;
class Rigidbody;
}  // namespace tw

namespace tw::game {

class DominoUnit;

/// When a level has come to rest: nothing in it can still change how many dominoes
/// are down. The thresholds are the ones the physics puts a body to sleep below,
/// without its two seconds of waiting: a slower body cannot knock a domino over.
/// A struck piece that is not down yet is judged by what would count it: one counted
/// by speed still moves, wherever it is (falling off the board, it gathers speed until
/// it counts); a domino still turns over, and one that leans, tipping from near its
/// balance point or propped on a piece that gives way, may turn far slower than
/// kRestSpin for seconds before it falls.
struct LevelRest {
    /// Units per second.
    static constexpr float kRestSpeed = 0.1f;
    /// Radians per second.
    static constexpr float kRestSpin = 0.15f;
    /// A body this far below the level's origin has left every floor (the catch zone
    /// starts 2 units below the floor) and can no longer touch a piece.
    static constexpr float kOutOfPlayDepth = 2.0f;
    /// A struck domino tilted further than this, short of counting as down, leans...
    static constexpr float kLeanDegrees = 1.0f;
    /// ... and is still tipping while its up axis turns faster than this, in radians
    /// per second; below it, a leaning domino has come to lie still against its prop.
    static constexpr float kLeanSpin = 0.01f;

    /// Every body under `level` that is still in play is asleep, kinematic, or slower
    /// than the thresholds, and no piece, in play or not, may still fall by itself.
    static bool IsAtRest(const GameObject& level);

    /// `piece`, moving under `body`, has been struck, is not down yet and may still
    /// come to count as down by itself.
    static bool MayStillFall(const DominoUnit& piece, const Rigidbody& body);
};

}  // namespace tw::game
