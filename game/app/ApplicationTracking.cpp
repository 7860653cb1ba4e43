// The tracking services' part of start-up, in one place.
#include <string>

#include "engine/core/Log.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/analytics/SocialEventHelper.h"
#include "game/analytics/VantorAdTracker.h"
#include "game/app/ApplicationScene.h"
#include "game/progress/GameData.h"

namespace tw::game {

void ApplicationScene::StartTrackingServices() {
    // Tracking client start with kTrackingAppId and its tracking key, then its app-start hook.
    AttributionEventHelper::Init("", kPackageId);
    Log::Debug("ApplicationScene: tracking services for " + std::string(kTrackingAppId) + " not connected yet");
}

void ApplicationScene::StartAdRevenueTracker() { VantorAdTracker::Init(); }

void ApplicationScene::ApplyAnalyticsConsent() {
    if (!GameData::GetGDPR_Analytics()) AttributionEventHelper::StopTracking();
}

void ApplicationScene::ReportAppActivation() { SocialEventHelper::TrackAppActivateEvent(); }

}  // namespace tw::game
