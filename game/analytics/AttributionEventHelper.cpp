/*
 * Delivers attribution events by recording each one with EventTrackingHelper and appending it to a
 * local log. The named helpers and the short TrackEvent all end in the two-argument TrackEvent,
 * where the stop flag is the one gate. Init fills in the service's identity and sets the started
 * flag, which is reported but does not decide delivery.
 */
#include "game/analytics/AttributionEventHelper.h"

#include "engine/core/Log.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/analytics/FacadeConfig.h"
#include "game/analytics/LocalEventLog.h"

namespace tw::game {

namespace {

struct AttributionService {
    std::string developerKey;
    std::string applicationId;
    std::string callbackReceiver;
    bool started = false;
    bool stopped = false;
    LocalEventLog log{AttributionEventHelper::kLogFileName};
};

AttributionService& Service() {
    static AttributionService service;
    return service;
}

}  // namespace

void AttributionEventHelper::Init(std::string_view iosAppId, std::string_view androidPackageName) {
    static_cast<void>(iosAppId);
    AttributionService& service = Service();
    // Without a key the outside service would refuse; the local log records anyway,
    // so a desktop build without the publisher's configuration still shows its events.
    service.developerKey = FacadeConfig::ReadFromDataFolder().attributionDeveloperKey;
    service.applicationId = androidPackageName;
    service.callbackReceiver = kCallbackReceiver;
    service.started = true;
    // The message tells whether a key was found, without printing the key itself.
    Log::Debug("attribution service started for " + service.applicationId +
               (service.developerKey.empty() ? " without a developer key" : ""));
}

bool AttributionEventHelper::IsStarted() { return Service().started; }

const std::string& AttributionEventHelper::ApplicationId() { return Service().applicationId; }

void AttributionEventHelper::TrackEvent(std::string_view eventName) { TrackEvent(eventName, EventParameters{}); }

void AttributionEventHelper::TrackEvent(std::string_view eventName, const EventParameters& parameters) {
    AttributionService& service = Service();
    // A dropped event reaches neither EventTrackingHelper nor the log, and it is not kept for
    // later.
    if (service.stopped) {
        Log::Debug("attribution tracking is stopped; dropped " + std::string(eventName));
        return;
    }
    EventTrackingHelper::Record(EventService::Attribution, eventName);
    service.log.Append(eventName, parameters);
}

void AttributionEventHelper::TrackLevelAchieved(int level) {
    // Level 12 goes out as "level_achieved" with "level" set to the text "12".
    TrackEvent(kLevelAchievedEvent, EventParameters{{kLevelParameter, std::to_string(level)}});
}

void AttributionEventHelper::TrackTutorialComplete() { TrackEvent(kTutorialCompletionEvent); }

void AttributionEventHelper::StopTracking() {
    // Tested before the flag is set, so repeated calls log nothing more.
    if (!Service().stopped) Log::Debug("attribution tracking stopped for this run");
    Service().stopped = true;
}

bool AttributionEventHelper::IsStopped() { return Service().stopped; }

void AttributionEventHelper::ResetForTests() { Service() = AttributionService{}; }

}  // namespace tw::game
