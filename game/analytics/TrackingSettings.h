#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tw::game {

/// Where tracking events go and what signs them. Never built in: read from
/// tracking.ini in the data folder ("endpoint = http://host:port",
/// "domestic_endpoint = https://host", "key = ..."), the key also from the
/// environment setting TUMBLEWICK_TRACKING_KEY, which wins when set.
struct TrackingSettings {
    /// The collection service's base address; empty keeps every event queued.
    std::string endpoint;
    /// The base address of the once-per-installation install request.
    std::string domesticEndpoint;
    std::string key;

    static constexpr std::string_view kFileName = "tracking.ini";
    static constexpr const char* kKeyVariable = "TUMBLEWICK_TRACKING_KEY";

    /// The settings of `dataFolder`; a missing file gives empty ones.
    static TrackingSettings Load(const std::filesystem::path& dataFolder);
    /// Reads "key = value" lines; blank lines and lines starting with '#' or ';' are skipped.
    static TrackingSettings Parse(std::string_view text);
};

}  // namespace tw::game
