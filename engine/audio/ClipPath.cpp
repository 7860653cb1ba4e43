/*
 * Settles a resource path by its text first and by the disk second. LocateClip normalizes the
 * path, refuses rooted or climbing ones, lists the candidate files and takes the first regular
 * file, so .wav wins over .ogg.
 */
#include "engine/audio/ClipPath.h"

#include <array>
#include <system_error>

namespace tw {

namespace {

constexpr std::array<std::string_view, 2> kExtensions = {".wav", ".ogg"};

bool IsClipExtension(const std::filesystem::path& extension) {
    for (std::string_view known : kExtensions) {
        if (extension == known) return true;
    }
    return false;
}

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    // With an error code the check does not throw; a file that cannot be examined counts as
    // absent.
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

ClipLocation LocateClip(const std::filesystem::path& root, std::string_view resourcePath) {
    ClipLocation location;
    const std::filesystem::path requested(resourcePath);
    const std::filesystem::path normal = requested.lexically_normal();
    location.key = normal.generic_string();

    // Normalizing leaves unresolved ".." parts at the front: "Audio/../../x" becomes "../x" and is
    // refused, while "Audio/../x" becomes "x" and passes.
    const bool climbsOut = !normal.empty() && *normal.begin() == "..";
    if (requested.has_root_path() || climbsOut) {
        location.outcome = ClipLocation::Outcome::OutsideAssets;
        return location;
    }
    if (normal.empty() || normal == "." || !normal.has_filename()) {
        location.candidates.push_back(root / normal);
        return location;
    }

    const std::filesystem::path base = root / normal;
    if (IsClipExtension(normal.extension())) {
        location.candidates.push_back(base);
    } else {
        for (std::string_view extension : kExtensions) {
            location.candidates.push_back(base);
            // Appended, not replaced: "button.v2" becomes "button.v2.wav".
            location.candidates.back() += extension;
        }
    }
    for (const std::filesystem::path& candidate : location.candidates) {
        if (IsRegularFile(candidate)) {
            location.outcome = ClipLocation::Outcome::Found;
            location.file = candidate;
            break;
        }
    }
    return location;
}

}  // namespace tw
