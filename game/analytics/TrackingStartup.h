#pragma once
#include <filesystem>
#include <string_view>

namespace tw::game {

/// The tracking application id of this game.
inline constexpr std::string_view kTrackingAppId = "1098";

/// Reads tracking.ini (and TUMBLEWICK_TRACKING_KEY) for `dataFolder`, then starts
/// the tracking client in the current runtime: the one call start-up makes.
void InitTrackingFromDataFolder(const std::filesystem::path& dataFolder);

}  // namespace tw::game
