/*
 * Writes each level record to the debug log and appends it to a process-wide list that lasts until
 * cleared.
 */
#include "game/analytics/LevelTrackingSeam.h"

#include "engine/core/Log.h"

namespace tw::game {

namespace {

std::vector<LevelTrackingRecord>& Records() {
    static std::vector<LevelTrackingRecord> records;
    return records;
}

}  // namespace

void LevelTrackingSeam::Track(std::string_view eventName, std::vector<std::string> values) {
    std::string line = "Tracking: " + std::string(eventName);
    for (const std::string& value : values) line += " " + value;
    Log::Debug(line);
    // The values are moved out here, so the log line has to be built before this.
    Records().push_back({std::string(eventName), std::move(values)});
}

const std::vector<LevelTrackingRecord>& LevelTrackingSeam::LoggedRecords() { return Records(); }

void LevelTrackingSeam::ClearLoggedRecords() { Records().clear(); }

}  // namespace tw::game
