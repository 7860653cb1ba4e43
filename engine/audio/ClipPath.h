#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Where a clip's resource path leads inside the assets folder.
struct ClipLocation {
    enum class Outcome { Found, Missing, OutsideAssets };
    Outcome outcome = Outcome::Missing;
    /// The path in a normal form, used as the cache key.
    std::string key;
    /// The file found.
    std::filesystem::path file;
    /// Every file looked for, in order; for the message about a missing clip.
    std::vector<std::filesystem::path> candidates;
};

/// Resolves "Audio/Common/button" to the .wav or .ogg file under `root`. Absolute
/// paths and paths that climb out of the root are refused without touching the disk.
ClipLocation LocateClip(const std::filesystem::path& root, std::string_view resourcePath);

}  // namespace tw
