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

DataFolderResult ResolveDataFolder(std::optional<std::filesystem::path> overrideDir) {
    DataFolderResult result;
    if (overrideDir) {
        if (overrideDir->empty()) {
            result.error = "The data folder override is an empty path.";
            return result;
        }
        result.folder = *overrideDir;
    } else if (auto dataHome = ReadPathVariable("XDG_DATA_HOME"); dataHome && dataHome->is_absolute()) {
        // A relative XDG_DATA_HOME is invalid under the XDG base directory
        // rules and must be ignored.
        result.folder = *dataHome / kGameFolderName;
    } else if (auto home = ReadPathVariable("HOME")) {
        result.folder = *home / ".local" / "share" / kGameFolderName;
    } else {
        result.error = "Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set.";
        return result;
    }

    std::error_code error;
    std::filesystem::create_directories(result.folder, error);
    if (error) {
        result.error = "Cannot create data folder " + result.folder.string() + ": " + error.message();
        return result;
    }
    // create_directories reports success when the path already exists, even
    // if it is a regular file.
    if (!std::filesystem::is_directory(result.folder, error)) {
        result.error = "Data folder " + result.folder.string() + " exists but is not a folder.";
    }
    return result;
}

}  // namespace tw
