/*
 * Forwards sign-in and leaderboard calls to the backend Bridge holds at that moment and keeps no
 * state here.
 */
#include "game/bridge/GameServices.h"

#include "game/bridge/Bridge.h"

namespace tw::game {

bool GameServices::SignIn() { return Bridge::Services().SignIn(); }

void GameServices::SignOut() { Bridge::Services().SignOut(); }

bool GameServices::IsSignedIn() { return Bridge::Services().IsSignedIn(); }

void GameServices::ReportScore(std::string_view leaderboardId, std::int64_t score) {
    Bridge::Services().ReportScore(leaderboardId, score);
}

const std::vector<ReportedScore>& GameServices::ReportedScores() { return Bridge::Services().ReportedScores(); }

void GameServices::ShowLeaderboard() { Bridge::Services().ShowLeaderboard(); }

void GameServices::ResetForTests() { Bridge::Uninstall(); }

}  // namespace tw::game
