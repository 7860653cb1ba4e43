#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/progress/LevelConfig.h"
#include "tools/levels/ShotTrace.h"

namespace tw::levels {

struct ShotSetup {
    /// Game seconds after the launch without a result before the shot counts as lost.
    double timeLimit = 30.0;
    /// Frames between the level's start and the pull, as a player takes a moment.
    int settleFrames = 20;
    /// The shared random generator's seed, the same for every shot.
    uint64_t seed = 5;
    /// Game seconds a shot announced lost goes on for its level to come to rest.
    double restLimit = 20.0;
    /// 0: a full pull handed straight to the aiming controller. Otherwise a pull this
    /// many pixels long through the input system's pointer events (press, two moves,
    /// release, a frame each), as a finger gives it; a short pull draws a shorter
    /// aiming line, which may not reach the wall whose bounce it predicts.
    float pointerPull = 0.0f;
};

/// What a shot comes to, worst first after the plain outcomes.
enum class ShotVerdict : unsigned char {
    Lost,
    Won,
    /// No result within the time limit: a fault of the level or the game.
    Undecided,
    /// Announced lost, yet every domino was down once the level had come to rest.
    WrongLoss,
};

struct ShotOutcome {
    /// The level announced a result before the time limit.
    bool decided = false;
    bool success = false;
    /// Game seconds from the launch to the result (or to the limit).
    double seconds = 0.0;
    /// Diamonds and keys picked up before the shot: they overlap a piece as laid out.
    int pickupsTakenBeforeShot = 0;
    /// Dominoes that moved before the shot: they overlap or lean on something as laid out.
    int piecesMovedBeforeShot = 0;
    /// The level counted as won (every domino down, 95 % on a bonus level) once it had
    /// come to rest after the result, or when the rest limit ran out. A won level stays
    /// won, since a fallen domino never stands up again.
    bool wonAtRest = false;

    bool won() const { return decided && success; }
    ShotVerdict verdict() const;
};

/// What a shot with `verdict` did, to follow "the shot at N deg": "wins", "misses",
/// or what is wrong with it.
const char* DescribeVerdict(ShotVerdict verdict);

/// Points the resources at `assetsDir`, registers every component a level uses and
/// silences the log. Once per process, before the first shot (and before forking).
void PrepareShots(const std::string& assetsDir);

/// The launch direction of an aim angle: (sin a, 0, cos a).
Vector3 ShotDirection(double degrees);

/// The portrait window shots are played in; pulls are measured on it.
inline constexpr int kShotScreenWidth = 540;
inline constexpr int kShotScreenHeight = 960;
/// A full pull's length in pixels: past the drag factor, so the aim is as long as it goes.
float FullPullPixels();

/// Plays one shot in a fresh runtime and physics world: the game scene as the game
/// builds it, `level` started, then a full pull released opposite to `degrees`
/// through the aiming controller, as a player's finger would, and fixed frames until
/// the level announces its result; after a loss, on until the level has come to rest.
/// With `trace`, every fixed step from the release is recorded into it, and the shot
/// runs on for kTraceAfterResult seconds after a win so the last pieces finish falling.
ShotOutcome SimulateShot(const game::LevelConfig& level, double degrees, const ShotSetup& setup = {},
                         ShotTrace* trace = nullptr);

constexpr double kTraceAfterResult = 2.0;

}  // namespace tw::levels
