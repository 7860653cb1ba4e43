#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace tw::collector {

/// One level's row of the funnel, from "levelStart" and the result ("v2") of "levelEnd".
struct LevelFunnel {
    /// As sent: the level's index + 1001.
    std::int64_t level = 0;
    int starts = 0;
    int wins = 0;
    int losses = 0;
    int replays = 0;
    int skips = 0;
    int returns = 0;
    /// The median of the play times ("v1") of every "levelEnd"; none without one.
    std::optional<double> medianPlayTime;
};

/// Advert records of one type ("interstitial", "rewardedVideo", "banner") and action number ("v1").
struct AdvertActions {
    std::string type;
    std::string action;
    int count = 0;
    /// Records naming a failure ("v3" not empty).
    int failed = 0;
};

/// Every other event, by name: installs, logins, sessions, rewards, purchases.
struct Milestone {
    std::string action;
    int count = 0;
    int devices = 0;
};

struct CollectorReport {
    int events = 0;
    std::vector<LevelFunnel> levels;
    std::vector<AdvertActions> adverts;
    std::vector<Milestone> milestones;
    int installRequests = 0;
    int rejectedSignatures = 0;
    int malformedRequests = 0;
};

/// Reads the report from a collector's database; a file that does not exist is an error.
Result<CollectorReport> BuildReport(const std::string& databaseFile);

}  // namespace tw::collector
