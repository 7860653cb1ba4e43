#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/GameServicesBackend.h"

namespace tw::platform {

/// Game services on the desktop: no online service is connected yet, so sign-in
/// always succeeds and scores are kept in memory for the run; the leaderboard window
/// lists the best of them.
class DesktopGameServices final : public GameServicesBackend {
public:
    bool SignIn() override;
    void SignOut() override;
    bool IsSignedIn() const override;
    void ReportScore(std::string_view leaderboardId, std::int64_t score) override;
    const std::vector<ReportedScore>& ReportedScores() const override;
    /// The best score of each leaderboard, one "id: score" line each, in the order
    /// they were first reported: the desktop's leaderboard window shows them.
    std::vector<std::string> BestScoreLines() const;
    /// Opens the window `showLeaderboard` draws (the desktop platform's overlay).
    void ShowLeaderboard() override;
    void SetLeaderboardWindow(std::function<void()> showLeaderboard) { m_showLeaderboard = std::move(showLeaderboard); }

private:
    bool m_signedIn = false;
    std::vector<ReportedScore> m_scores;
    std::function<void()> m_showLeaderboard;
};

}  // namespace tw::platform
