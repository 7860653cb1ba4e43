#pragma once
#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace tw::platform {

class DesktopGameServices;
class DesktopPlatform;

/// Sets the simulated adverts up for a run and puts their overlay in the current
/// runtime: the settings file in `dataFolder`, then the `adsSwitch` over it (an error
/// names a bad switch), the texts in `language` ("en", "zh", or empty for the
/// system's), and the leaderboard window of `services` with its rows.
Result<void> SetUpDesktopAdverts(DesktopPlatform& platform, DesktopGameServices& services,
                                 const std::filesystem::path& dataFolder, std::string_view adsSwitch,
                                 std::string_view language);

}  // namespace tw::platform
