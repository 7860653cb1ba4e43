#pragma once
#include <string>
#include <string_view>

namespace tw::game {

/// The "level" an event carries: for "levelStart" and "levelEnd" while a level is
/// played, that level's index + 1001; otherwise the saved level index + 1001.
int TrackedLevelNumber(std::string_view action);

/// The "uid": the bridge's device id, except for a consent-region player who has
/// turned analytics off, who is sent an anonymous id made for this run.
std::string TrackedDeviceId();

/// The "confVersion": the A/B group's configuration version, or the application
/// version without dots ("1100") before the group is known.
std::string TrackedConfigurationVersion(std::string_view appVersion);

}  // namespace tw::game
