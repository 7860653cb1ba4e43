#include "platform/desktop/DesktopGameServices.h"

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

}  // namespace tw::platform
