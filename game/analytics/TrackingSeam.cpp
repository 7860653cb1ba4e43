#include "game/analytics/TrackingSeam.h"

#include "engine/core/Log.h"

namespace tw::game {

namespace {

std::vector<TrackingRecord>& Records() {
    static std::vector<TrackingRecord> records;
    return records;
}

}  // namespace

void TrackingSeam::Track(std::string_view eventName, std::vector<std::string> values) {
    std::string line = "Tracking: " + std::string(eventName);
    for (const std::string& value : values) line += " " + value;
    Log::Debug(line);
    Records().push_back({std::string(eventName), std::move(values)});
}

const std::vector<TrackingRecord>& TrackingSeam::LoggedRecords() { return Records(); }

void TrackingSeam::ClearLoggedRecords() { Records().clear(); }

}  // namespace tw::game
