#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// One level record ("levelStart", "levelEnd") as it was handed over: its values in
/// order, each written as the tracking client will send it.
struct LevelTrackingRecord {
    std::string eventName;
    std::vector<std::string> values;

    friend bool operator==(const LevelTrackingRecord&, const LevelTrackingRecord&) = default;
};

/// Stands where the tracking client's level records will go. There is no client yet,
/// so Track sends nothing: it logs the record and keeps it for the rest of the run.
class LevelTrackingSeam {
public:
    static void Track(std::string_view eventName, std::vector<std::string> values);

    static const std::vector<LevelTrackingRecord>& LoggedRecords();
    static void ClearLoggedRecords();
};

}  // namespace tw::game
