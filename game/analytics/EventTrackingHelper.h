#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// The two outside analytics services every milestone event goes to.
enum class EventService { Attribution, SocialNetwork };

/// One event as a service received it.
struct RecordedEvent {
    EventService service;
    std::string name;

    friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

/// The single entry point for named analytics events.
class EventTrackingHelper {
public:
    /// Sends the event, without parameters, to the attribution service and then to
    /// the social-network service.
    static void TrackEvent(std::string_view eventName);

    /// Until the outside services are connected, each service wrapper hands what it
    /// delivers to Record, and the events stay in this list for the rest of the run.
    static void Record(EventService service, std::string_view eventName);
    static const std::vector<RecordedEvent>& RecordedEvents();
    static void ClearRecordedEvents();
};

}  // namespace tw::game
