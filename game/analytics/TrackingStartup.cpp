/*
 * Loads the tracking settings, hands them to the client, then starts it.
 */
#include "game/analytics/TrackingStartup.h"

#include "engine/core/Log.h"
#include "game/analytics/BrightmoorHelper.h"
#include "game/analytics/TrackingSettings.h"

namespace tw::game {

void InitTrackingFromDataFolder(const std::filesystem::path& dataFolder) {
    TrackingSettings settings = TrackingSettings::Load(dataFolder);
    if (settings.endpoint.empty())
        Log::Debug("Tracking: no endpoint in tracking.ini; events are kept until there is one");
    // Copied before the settings are moved away, because Init still needs the key afterwards.
    const std::string key = settings.key;
    BrightmoorHelper::Configure(std::move(settings));
    BrightmoorHelper::Init(kTrackingAppId, key);
}

}  // namespace tw::game
