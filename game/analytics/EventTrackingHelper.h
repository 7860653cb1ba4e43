#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/FacadeEventParameters.h"

namespace tw::game {

/// The two outside analytics services every milestone event goes to.
enum class EventService { Attribution, SocialNetwork };

/// One event as a service delivered it.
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
    static void TrackEvent(std::string_view eventName, const EventParameters& parameters);
    /// The services' standard level and tutorial events, each in its own naming.
    static void TrackLevelAchieved(int level);
    static void TrackTutorialComplete();

    /// Each service hands what it delivered to Record as well as to its log, and the
    /// events stay in this list for the rest of the run.
    static void Record(EventService service, std::string_view eventName);
    static const std::vector<RecordedEvent>& RecordedEvents();
    static void ClearRecordedEvents();
};

}  // namespace tw::game
