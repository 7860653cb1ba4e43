#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// One tracking-service event ("levelStart", "gdpr", ...) as it was handed over: its
/// values in order, each written as the tracking client will send it.
struct TrackingRecord {
    std::string eventName;
    std::vector<std::string> values;

    friend bool operator==(const TrackingRecord&, const TrackingRecord&) = default;
};

/// Stands where the tracking client's events will go. There is no client yet, so
/// Track sends nothing: it logs the record and keeps it for the rest of the run.
class TrackingSeam {
public:
    static void Track(std::string_view eventName, std::vector<std::string> values);

    static const std::vector<TrackingRecord>& LoggedRecords();
    static void ClearLoggedRecords();
};

}  // namespace tw::game
