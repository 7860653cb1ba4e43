#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/TrackValue.h"

namespace tw::game {

/// Everything one tracking document says.
struct BrightmoorEvent {
    std::string appId;
    std::string deviceId;
    std::string version;
    /// The configuration version, sent as a bare number ("1100").
    std::string configurationVersion;
    std::string action;
    int level = 0;
    std::int64_t unixSeconds = 0;
    std::vector<TrackValue> values;
};

/// The request body: compact JSON, members in the service's order ("app", "client",
/// "uid", "ver", "confVersion", "fbid", "events" with one object of "action",
/// "level", "time", "v1"…), every text escaped as JSON requires.
std::string BrightmoorBody(const BrightmoorEvent& event);

/// The "sign" header of a request: lower-case hexadecimal MD5 of `signedText`
/// followed by the tracking key.
std::string BrightmoorSign(std::string_view signedText, std::string_view key);

/// "1.1.0" → "1100": the digits without the dots, padded with "0" to four.
std::string VersionWithoutDots(std::string_view version);

}  // namespace tw::game
