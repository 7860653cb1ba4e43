/*
 * Locates the folder the desktop services share and replaces files in it as a whole, by filling a
 * temporary neighbour and renaming it over the target.
 */
#include "platform/desktop/DesktopFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/prefs/FileAside.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

namespace tw::platform {

std::filesystem::path DesktopDataFolder() {
    const PrefStore& store = PlayerPrefs::Store();
    if (!store.IsPersistent()) return {};
    return store.FilePath().parent_path();
}

bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    bool written = true;
    // One write may take only part of the data: if 4 of 10 bytes are taken, the next round offers
    // the other 6. A count of zero or less ends the loop as a failure.
    for (std::string_view rest = contents; written && !rest.empty();) {
        const ssize_t count = ::write(descriptor, rest.data(), rest.size());
        written = count > 0;
        if (written) rest.remove_prefix(static_cast<size_t>(count));
    }
    written = written && ::fsync(descriptor) == 0;
    ::close(descriptor);
    std::error_code error;
    if (written) std::filesystem::rename(temporary, file, error);
    // `error` is still clear when the rename was skipped, so both conditions are needed to catch
    // either failure and remove the temporary file.
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

}  // namespace tw::platform
