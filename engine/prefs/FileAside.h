#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace tw {

// Renames `file` to `<file>.<tag>-<UTC timestamp>` without replacing anything
// already there, and moves each existing companion `<file><suffix>` to
// `<destination><suffix>` so the set stays together. Nothing is deleted.
// Gives the destination, or an error naming the rename that failed.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                        std::span<const std::string_view> companionSuffixes);

// Flushes a folder's entries (new, renamed files) to disk.
bool SyncDirectory(const std::filesystem::path& folder);

}  // namespace tw
