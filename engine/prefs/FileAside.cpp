/*
 * Moves a file out of the way under a new, timestamped name and takes its companion files along. A
 * free name is looked for first, counting companions as well, then the main file is renamed, then
 * each companion that exists. Last, the folder is flushed so that the new names reach the disk.
 */
#include "engine/prefs/FileAside.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tw {
namespace {

std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// symlink_status does not follow links, so even a dangling link counts as taken. Companion names
// are checked too, because rename would replace a file found there.
bool IsTaken(const std::filesystem::path& candidate, std::span<const std::string_view> companionSuffixes) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
        return true;
    }
    for (std::string_view suffix : companionSuffixes) {
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, suffix), error))) {
            return true;
        }
    }
    return false;
}

}  // namespace

Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                        std::span<const std::string_view> companionSuffixes) {
    std::filesystem::path base = file;
    base += ".";
    base += tag;
    base += "-";
    base += UtcTimestamp();

    // Two recoveries within one second must not overwrite each other.
    std::filesystem::path destination = base;
    // The first clash gives the ending -2, the next -3. Each try starts again from base, so
    // endings do not pile up.
    for (int attempt = 2; IsTaken(destination, companionSuffixes); ++attempt) {
        destination = base;
        destination += "-";
        destination += std::to_string(attempt);
    }

    std::error_code error;
    std::filesystem::rename(file, destination, error);
    if (error) return Error{"cannot rename " + file.string() + " to " + destination.string() + ": " + error.message()};
    for (std::string_view suffix : companionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        // A missing companion is normal and is skipped.
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, error))) {
            continue;
        }
        const std::filesystem::path target = WithSuffix(destination, suffix);
        std::filesystem::rename(companion, target, error);
        if (error) {
            return Error{"cannot rename " + companion.string() + " to " + target.string() + ": " + error.message()};
        }
    }
    // A bare file name has an empty parent path, which stands for the current folder. A failed
    // flush does not undo or fail the move.
    SyncDirectory(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    return destination;
}

bool SyncDirectory(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    // On POSIX systems a rename is sure to survive a crash only once the folder itself is synced.
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace tw
