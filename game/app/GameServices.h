#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// Leaderboard identifiers are build settings: the game-services console issues one
/// 18-character id per leaderboard, and a release build puts its own here. These
/// placeholders only have the right shape.
inline constexpr std::string_view kLeaderboardLevelsReached = "LBLEVELS0000000000";
inline constexpr std::string_view kLeaderboardPlays = "LBPLAYS00000000000";

/// A score as the client accepted it.
struct ReportedScore {
    std::string leaderboardId;
    std::int64_t score = 0;

    friend bool operator==(const ReportedScore&, const ReportedScore&) = default;
};

/// The game-services client: sign-in and leaderboard scores. No online service is
/// connected yet, so sign-in always succeeds and scores are kept in memory for the run.
class GameServices {
public:
    /// Returns whether the player is signed in afterwards.
    static bool SignIn();
    static void SignOut();
    static bool IsSignedIn();
    /// Fire-and-forget: callers ignore the outcome. Dropped when not signed in.
    static void ReportScore(std::string_view leaderboardId, std::int64_t score);

    static const std::vector<ReportedScore>& ReportedScores();
    /// Signs out and forgets the reported scores.
    static void ResetForTests();
};

}  // namespace tw::game
