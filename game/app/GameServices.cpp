/*
 * Keeps sign-in state and accepted scores in process-wide memory, so the static methods work
 * without an object. SignIn opens the gate that ReportScore checks; SignOut closes it but leaves
 * earlier scores listed.
 */
#include "game/app/GameServices.h"

#include "engine/core/Log.h"

namespace tw::game {

namespace {
bool g_signedIn = false;

std::vector<ReportedScore>& Scores() {
    static std::vector<ReportedScore> scores;
    return scores;
}
}  // namespace

bool GameServices::SignIn() {
    g_signedIn = true;
    return g_signedIn;
}

void GameServices::SignOut() { g_signedIn = false; }

bool GameServices::IsSignedIn() { return g_signedIn; }

void GameServices::ReportScore(std::string_view leaderboardId, std::int64_t score) {
    if (!g_signedIn) {
        Log::Debug("game services: not signed in; score dropped");
        return;
    }
    Log::Debug("game services: score " + std::to_string(score) + " to " + std::string(leaderboardId));
    Scores().push_back(ReportedScore{std::string(leaderboardId), score});
}

// The reference is to the live list, so later reports show through it and a reset empties it.
const std::vector<ReportedScore>& GameServices::ReportedScores() { return Scores(); }

void GameServices::ResetForTests() {
    g_signedIn = false;
    Scores().clear();
}

}  // namespace tw::game
