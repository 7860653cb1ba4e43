#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/TrackValue.h"

namespace tw::game {

/// One tracking-service event ("levelStart", "gdpr", ...) as it was handed over: its
/// values in order, each as the text it is sent as.
struct TrackingRecord {
    std::string eventName;
    std::vector<std::string> values;

    friend bool operator==(const TrackingRecord&, const TrackingRecord&) = default;
};

/// Where the game's tracking-service events enter: each goes on to
/// BrightmoorHelper::Track and is also logged and kept for the rest of the run.
class TrackingSeam {
public:
    static void Track(std::string_view eventName, std::vector<TrackValue> values);

    static const std::vector<TrackingRecord>& LoggedRecords();
    static void ClearLoggedRecords();
};

}  // namespace tw::game
