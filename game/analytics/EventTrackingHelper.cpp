#include "game/analytics/EventTrackingHelper.h"

#include "engine/core/Log.h"
#include "game/analytics/AttributionEventHelper.h"

namespace tw::game {

namespace {

std::vector<RecordedEvent>& Recorded() {
    static std::vector<RecordedEvent> events;
    return events;
}

/// The social-network service; it is connected later, so every event counts as
/// delivered.
void SendToSocialNetwork(std::string_view eventName) {
    EventTrackingHelper::Record(EventService::SocialNetwork, eventName);
}

const char* ServiceName(EventService service) {
    return service == EventService::Attribution ? "attribution" : "social";
}

}  // namespace

void EventTrackingHelper::TrackEvent(std::string_view eventName) {
    AttributionEventHelper::TrackEvent(eventName);
    SendToSocialNetwork(eventName);
}

void EventTrackingHelper::Record(EventService service, std::string_view eventName) {
    Log::Debug(std::string("track event (") + ServiceName(service) + "): " + std::string(eventName));
    Recorded().push_back(RecordedEvent{service, std::string(eventName)});
}

const std::vector<RecordedEvent>& EventTrackingHelper::RecordedEvents() { return Recorded(); }

void EventTrackingHelper::ClearRecordedEvents() { Recorded().clear(); }

}  // namespace tw::game
