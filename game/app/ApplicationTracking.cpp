// The tracking services' part of start-up, in one place: the lead connects each
// client's start where its comment stands once game/analytics provides it.
#include <string>

#include "engine/core/Log.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/app/ApplicationScene.h"
#include "game/progress/GameData.h"

namespace tw::game {

void ApplicationScene::StartTrackingServices() {
    // Tracking client start with kTrackingAppId and its tracking key, then its app-start hook.
    // Attribution service start with an empty store id and kPackageId.
    Log::Debug("ApplicationScene: tracking services for " + std::string(kTrackingAppId) + " not connected yet");
}

void ApplicationScene::StartAdRevenueTracker() {
    // Ad revenue tracker start (VantorAdTracker's Init).
}

void ApplicationScene::ApplyAnalyticsConsent() {
    if (!GameData::GetGDPR_Analytics()) AttributionEventHelper::StopTracking();
}

void ApplicationScene::ReportAppActivation() {
    // Social-network app activation report.
    Log::Debug("ApplicationScene: app activation (social-network analytics not connected yet)");
}

}  // namespace tw::game
