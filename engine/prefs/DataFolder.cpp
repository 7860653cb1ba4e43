#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace tw {
namespace {

constexpr const char* kGameFolderName = "tumblewick";

// An unset or empty variable counts as absent.
std::optional<std::filesystem::path> ReadPathVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

}  // namespace

Result<std::filesystem::path> ResolveDataFolder(std::optional<std::filesystem::path> overrideDir) {
    std::filesystem::path folder;
    if (overrideDir) {
        if (overrideDir->empty()) return Error{"The data folder override is an empty path."};
        folder = *overrideDir;
    } else if (auto dataHome = ReadPathVariable("XDG_DATA_HOME"); dataHome && dataHome->is_absolute()) {
        // A relative XDG_DATA_HOME is invalid under the XDG base directory
        // rules and must be ignored.
        folder = *dataHome / kGameFolderName;
    } else if (auto home = ReadPathVariable("HOME")) {
        folder = *home / ".local" / "share" / kGameFolderName;
    } else {
        return Error{"Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set."};
    }

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return Error{"Cannot create data folder " + folder.string() + ": " + error.message()};
    // create_directories reports success when the path already exists, even
    // if it is a regular file.
    if (!std::filesystem::is_directory(folder, error)) {
        return Error{"Data folder " + folder.string() + " exists but is not a folder."};
    }
    return folder;
}

}  // namespace tw
