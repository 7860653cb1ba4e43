/*
 * Stands in for an online game service by holding the sign-in state and the reported scores in
 * memory. Scores are accepted only while signed in, and signing out keeps those already collected.
 * The leaderboard text is worked out from the full list at each request, while the window itself
 * is opened by a callback set from outside.
 */
#include "platform/desktop/DesktopGameServices.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace tw::platform {

bool DesktopGameServices::SignIn() {
    m_signedIn = true;
    return m_signedIn;
}

void DesktopGameServices::SignOut() { m_signedIn = false; }

bool DesktopGameServices::IsSignedIn() const { return m_signedIn; }

void DesktopGameServices::ReportScore(std::string_view leaderboardId, std::int64_t score) {
    if (!m_signedIn) {
        Log::Debug("game services: not signed in; score dropped");
        return;
    }
    Log::Debug("game services: score " + std::to_string(score) + " to " + std::string(leaderboardId));
    m_scores.push_back(ReportedScore{std::string(leaderboardId), score});
}

const std::vector<ReportedScore>& DesktopGameServices::ReportedScores() const { return m_scores; }

void DesktopGameServices::ShowLeaderboard() {
    if (m_showLeaderboard) {
        m_showLeaderboard();
    } else {
        Log::Debug("game services: no leaderboard window on this run");
    }
}

std::vector<std::string> DesktopGameServices::BestScoreLines() const {
    // Keeps one entry per leaderboard, at the place of its first report. Reports of a 5, b 7 and a
    // 9 give "a: 9" and then "b: 7".
    std::vector<ReportedScore> best;
    for (const ReportedScore& score : m_scores) {
        auto found = std::find_if(best.begin(), best.end(),
                                  [&](const ReportedScore& kept) { return kept.leaderboardId == score.leaderboardId; });
        if (found == best.end()) {
            best.push_back(score);
        } else {
            found->score = std::max(found->score, score.score);
        }
    }
    std::vector<std::string> lines;
    for (const ReportedScore& score : best) lines.push_back(score.leaderboardId + ": " + std::to_string(score.score));
    return lines;
}

}  // namespace tw::platform
