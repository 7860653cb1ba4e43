/*
 * Stores the player's consent answers and passes them on to the tracking and ad services. The
 * setters only save; a changed answer reaches the services when InitGDPRState runs.
 */
#include "game/analytics/AttributionEventHelper.h"
#include "game/bridge/QXUtils.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"

namespace tw::game {

void GameData::SetGDPR_EUUser(int type) { saved::WriteInt(KEY_GDPR_EU_USER, type); }
// Only a stored type of 1 counts as a consent-region player.
bool GameData::GetGDPR_EUUser() { return saved::ReadFlag(KEY_GDPR_EU_USER, false); }

void GameData::SetGDPR_Verify(bool verify) { saved::WriteFlag(KEY_GDPR_VERIFY, verify); }
bool GameData::GetGDPR_Verify() { return saved::ReadFlag(KEY_GDPR_VERIFY, false); }

void GameData::SetGDPR_Analytics(bool allow) { saved::WriteFlag(KEY_GDPR_ANALYTICS, allow); }
// Without a stored answer this reads as allowed.
bool GameData::GetGDPR_Analytics() { return saved::ReadFlag(KEY_GDPR_ANALYTICS, true); }

void GameData::SetGDPR_ADS(bool allow) { saved::WriteFlag(KEY_GDPR_ADS, allow); }
bool GameData::GetGDPR_ADS() { return saved::ReadFlag(KEY_GDPR_ADS, true); }

void GameData::InitGDPRState() {
    if (!GetGDPR_EUUser()) return;
    // Tracking is only ever stopped here, whereas the ad choice is handed over either way.
    if (!GetGDPR_Analytics()) AttributionEventHelper::StopTracking();
    QXUtils::setGDPRAdsConsent(GetGDPR_ADS());
}

}  // namespace tw::game
