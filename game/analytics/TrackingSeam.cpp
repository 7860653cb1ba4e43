/*
 * Passes each event on to the tracking client and keeps a text copy of it in one list shared by
 * the whole process.
 */
#include "game/analytics/TrackingSeam.h"

#include "engine/core/Log.h"
#include "game/analytics/BrightmoorHelper.h"

namespace tw::game {

namespace {

std::vector<TrackingRecord>& Records() {
    static std::vector<TrackingRecord> records;
    return records;
}

}  // namespace

void TrackingSeam::Track(std::string_view eventName, std::vector<TrackValue> values) {
    TrackingRecord record{std::string(eventName), {}};
    std::string line = "Tracking: " + record.eventName;
    for (const TrackValue& value : values) {
        line += " " + value.text();
        record.values.push_back(value.text());
    }
    Log::Debug(line);
    BrightmoorHelper::Track(eventName, values);
    // Moved in last, once the log line no longer needs the record's name.
    Records().push_back(std::move(record));
}

// This is the live list, not a copy: a later Track can move its elements, and clearing empties it
// for holders too.
const std::vector<TrackingRecord>& TrackingSeam::LoggedRecords() { return Records(); }

void TrackingSeam::ClearLoggedRecords() { Records().clear(); }

}  // namespace tw::game
