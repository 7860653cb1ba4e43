/*
 * Supplies one identifier per preferences folder, from memory if it is already held, else from the
 * file in that folder, else newly made at random. Get compares the current folder with the one its
 * held identifier belongs to and goes to disk only when they differ. A file whose contents fail
 * the check is moved aside before a new identifier is written. When moving or writing fails, the
 * new identifier is still returned and lives in memory alone.
 */
#include "platform/desktop/DesktopDeviceId.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/FileAside.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "platform/RandomDeviceId.h"

namespace tw::platform {

namespace {

constexpr std::string_view kDeviceIdFileName = "device-id";

bool IsHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

/// Accepts identifiers of other shapes too, as long as the last six characters can
/// be read as hexadecimal (the A/B grouping reads them).
bool IsUsableId(std::string_view id) {
    // The lower bound must be checked before the tail is taken, because `id.size() - 6` would wrap
    // around for a shorter text.
    if (id.size() < 6 || id.size() > 128) return false;
    for (const char character : id) {
        if (!IsHexDigit(character) && character != '-') return false;
    }
    // A dash is accepted earlier but not in the tail: "12ab-34cdef" passes with "34cdef", while
    // "abcd-12ef" fails on the dash in "d-12ef".
    for (const char character : id.substr(id.size() - 6)) {
        if (!IsHexDigit(character)) return false;
    }
    return true;
}

std::filesystem::path StoreFolder() {
    const PrefStore& store = PlayerPrefs::Store();
    if (!store.IsPersistent()) return {};
    return store.FilePath().parent_path();
}

std::optional<std::string> ReadIdFile(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) return std::nullopt;
    std::stringstream text;
    text << input.rdbuf();
    // WriteIdFile ends the identifier with a newline, which IsUsableId would reject, so trailing
    // line ends and spaces are dropped here.
    std::string id = text.str();
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    return id;
}

/// Writes through a temporary file and a rename, so a crash leaves either no file or
/// the whole identifier.
bool WriteIdFile(const std::filesystem::path& file, const std::string& id) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    const std::string line = id + "\n";
    // A short write counts as a failure. The flush comes before the rename, so the final name is
    // not given to contents that have yet to reach the disk.
    const bool written =
        ::write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(descriptor) == 0;
    ::close(descriptor);
    std::error_code error;
    if (written) std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

std::string LoadOrCreateId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kDeviceIdFileName;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        if (auto id = ReadIdFile(file); id && IsUsableId(*id)) return *id;
        // Keep the unreadable file for inspection rather than overwrite it.
        const Result<std::filesystem::path> moved = MoveAside(file, "unreadable", {});
        if (!moved) {
            Log::Warning("the device id in " + file.string() + " is unreadable and stays (" + moved.error() +
                         "); a new one lasts only for this run");
            // Returns without reaching WriteIdFile, whose rename would replace the file that could
            // not be moved.
            return RandomDeviceId();
        }
        Log::Warning("the device id in " + file.string() + " is unreadable; moved to " + moved->string());
    }
    std::string id = RandomDeviceId();
    if (!WriteIdFile(file, id)) {
        Log::Warning("cannot write " + file.string() + "; the device id lasts only for this run");
    }
    return id;
}

}  // namespace

std::string DesktopDeviceId::Get() {
    const std::filesystem::path folder = StoreFolder();
    // An empty folder is compared like any other, so while the preferences are in memory only, the
    // first random identifier is kept rather than replaced at each call.
    if (!m_held || m_held->folder != folder) {
        m_held = Held{folder, folder.empty() ? RandomDeviceId() : LoadOrCreateId(folder)};
    }
    return m_held->id;
}

}  // namespace tw::platform
