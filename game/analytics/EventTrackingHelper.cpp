/*
 * Fans each milestone event out to the attribution helper and then the social helper, and keeps
 * one process-wide list of what was delivered. The sending methods never touch that list
 * themselves; entries come in through Record. The list grows until it is cleared.
 */
#include "game/analytics/EventTrackingHelper.h"

#include "engine/core/Log.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/analytics/SocialEventHelper.h"

namespace tw::game {

namespace {

// A function-local static is built on first use, so recording does not depend on the
// initialisation order of other globals.
std::vector<RecordedEvent>& Recorded() {
    static std::vector<RecordedEvent> events;
    return events;
}

const char* ServiceName(EventService service) {
    return service == EventService::Attribution ? "attribution" : "social";
}

}  // namespace

void EventTrackingHelper::TrackEvent(std::string_view eventName) { TrackEvent(eventName, EventParameters{}); }

void EventTrackingHelper::TrackEvent(std::string_view eventName, const EventParameters& parameters) {
    AttributionEventHelper::TrackEvent(eventName, parameters);
    SocialEventHelper::TrackEvent(eventName, parameters);
}

void EventTrackingHelper::TrackLevelAchieved(int level) {
    AttributionEventHelper::TrackLevelAchieved(level);
    SocialEventHelper::TrackLevelAchieved(level);
}

void EventTrackingHelper::TrackTutorialComplete() {
    AttributionEventHelper::TrackTutorialComplete();
    SocialEventHelper::TrackTutorialComplete();
}

void EventTrackingHelper::Record(EventService service, std::string_view eventName) {
    Log::Debug(std::string("track event (") + ServiceName(service) + "): " + std::string(eventName));
    Recorded().push_back(RecordedEvent{service, std::string(eventName)});
}

// Hands out the live list, not a snapshot: later records show up in it and may invalidate
// iterators.
const std::vector<RecordedEvent>& EventTrackingHelper::RecordedEvents() { return Recorded(); }

void EventTrackingHelper::ClearRecordedEvents() { Recorded().clear(); }

}  // namespace tw::game
