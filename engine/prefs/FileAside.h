#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tw {

struct MoveAsideResult {
    std::filesystem::path destination;
    // Empty when the file and all its companions were moved.
    std::string error;
};

// Renames `file` to `<file>.<tag>-<UTC timestamp>` without replacing anything
// already there, and moves each existing companion `<file><suffix>` to
// `<destination><suffix>` so the set stays together. Nothing is deleted.
MoveAsideResult MoveAside(const std::filesystem::path& file, std::string_view tag,
                          std::span<const std::string_view> companionSuffixes);

// Flushes a folder's entries (new, renamed files) to disk.
bool SyncDirectory(const std::filesystem::path& folder);

}  // namespace tw
