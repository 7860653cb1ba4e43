#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace tw {

/// The file a build writes beside its programs: one asset folder a line, searched in
/// that order (the checkout's assets, then what the build generated).
inline constexpr const char* kAssetFoldersFileName = "asset-folders.txt";

/// The running program's own file (/proc/self/exe), or `fallback` when it cannot be read.
std::filesystem::path RunningExecutable(const std::filesystem::path& fallback);

/// Where a game installed or built as `executable` finds its assets, in search order:
/// the folders named by the build's asset-folders.txt beside it, or else the installed
/// ../share/<name> beside its bin folder. An error naming where it looked when neither
/// is there.
Result<std::vector<std::filesystem::path>> LocateAssetFolders(const std::filesystem::path& executable,
                                                              const std::string& name);

}  // namespace tw
