#pragma once
#include <filesystem>
#include <string_view>

namespace tw::platform {

/// The folder of the saved preferences, where the desktop services keep their files;
/// empty while the preferences live in memory only.
std::filesystem::path DesktopDataFolder();

/// Writes through a flushed temporary file and a rename, so a crash or a kill leaves
/// either the old file or the whole new one. False when the file could not be written.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents);

}  // namespace tw::platform
