#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/GameServicesBackend.h"

namespace tw::game {

/// Leaderboard identifiers are build settings: the game-services console gives each
/// leaderboard an 18-character id, and a release build puts its own here. These
/// placeholders only have the right shape.
inline constexpr std::string_view kLeaderboardLevelsReached = "LBLEVELS0000000000";
inline constexpr std::string_view kLeaderboardPlays = "LBPLAYS00000000000";

/// A score as the client accepted it.
using ReportedScore = platform::ReportedScore;

/// The game-services client: sign-in and leaderboard scores, through the backend
/// installed with Bridge. On the desktop no online service is connected yet, so
/// sign-in always succeeds and scores are kept in memory for the run.
class GameServices {
public:
    /// Returns whether the player is signed in afterwards.
    static bool SignIn();
    static void SignOut();
    static bool IsSignedIn();
    /// Fire-and-forget: callers ignore the outcome. Dropped when not signed in.
    static void ReportScore(std::string_view leaderboardId, std::int64_t score);

    static const std::vector<ReportedScore>& ReportedScores();
    /// The service's own leaderboard window, where it has one.
    static void ShowLeaderboard();
    /// Back to the bridge's offline stand-ins (no services, no scores).
    static void ResetForTests();
};

}  // namespace tw::game
