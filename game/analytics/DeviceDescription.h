#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/TrackValue.h"

namespace tw::game {

/// "install": device model, operating system, 0, the local time zone's standard name.
std::vector<TrackValue> InstallParameters();

/// "deviceinfo": model; operating system; memory in MB; graphics device; graphics
/// memory in MB; graphics API; texture-format runs; "max texture|shader level|processor".
std::vector<TrackValue> DeviceInfoParameters();

/// The domestic install request's path and query, as sent and as signed.
std::string InstallPathAndQuery(std::string_view appId);

/// `text` with everything but unreserved characters percent-escaped.
std::string UrlEscaped(std::string_view text);

}  // namespace tw::game
