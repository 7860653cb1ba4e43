// The tracking services' part of start-up, in one place.
#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/analytics/BrightmoorHelper.h"
#include "game/analytics/SocialEventHelper.h"
#include "game/analytics/TrackingStartup.h"
#include "game/analytics/VantorAdTracker.h"
#include "game/app/ApplicationScene.h"
#include "game/progress/GameData.h"

namespace tw::game {

void ApplicationScene::StartTrackingServices() {
    // The tracking settings lie beside the saves; a run that saves nothing has none and
    // keeps its events queued.
    const PrefStore& store = PlayerPrefs::Store();
    InitTrackingFromDataFolder(store.IsPersistent() ? store.FilePath().parent_path() : std::filesystem::path{});
    BrightmoorHelper::TriggerAppStartEvent();
    AttributionEventHelper::Init("", kPackageId);
}

void ApplicationScene::StartAdRevenueTracker() { VantorAdTracker::Init(); }

void ApplicationScene::ApplyAnalyticsConsent() {
    if (!GameData::GetGDPR_Analytics()) AttributionEventHelper::StopTracking();
}

void ApplicationScene::ReportAppActivation() { SocialEventHelper::TrackAppActivateEvent(); }

}  // namespace tw::game
