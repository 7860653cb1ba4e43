#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

/// A score as the client accepted it.
struct ReportedScore {
    std::string leaderboardId;
    std::int64_t score = 0;

    friend bool operator==(const ReportedScore&, const ReportedScore&) = default;
};

/// The game-services client: sign-in and leaderboard scores.
class GameServicesBackend {
public:
    virtual ~GameServicesBackend() = default;

    /// Returns whether the player is signed in afterwards.
    virtual bool SignIn() = 0;
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    /// Fire-and-forget. Dropped when not signed in.
    virtual void ReportScore(std::string_view leaderboardId, std::int64_t score) = 0;
    /// The scores accepted this run.
    virtual const std::vector<ReportedScore>& ReportedScores() const = 0;
    /// The service's own leaderboard window; a service without one shows nothing.
    virtual void ShowLeaderboard() {}
};

}  // namespace tw::platform
