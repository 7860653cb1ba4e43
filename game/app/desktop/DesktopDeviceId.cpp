/*
 * Produces one identifier and holds it in memory together with the folder it belongs to. DeviceId
 * asks the preference store for that folder, then loads the file there or creates it; without a
 * folder it only generates. A file that fails the check is moved aside before a new one is
 * written, and failures to move or write are logged, leaving an identifier that works for this
 * run.
 */
#include "game/app/desktop/DesktopDeviceId.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/FileAside.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

namespace tw::game::desktop {

namespace {

constexpr std::string_view kDeviceIdFileName = "device-id";

struct HeldDeviceId {
    std::filesystem::path folder;  // empty: not kept on disk
    std::string id;
};
std::optional<HeldDeviceId> g_deviceId;

bool IsHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

/// Accepts identifiers of other shapes too, as long as the last six characters can
/// be read as hexadecimal (the A/B grouping reads them).
bool IsUsableId(std::string_view id) {
    // The lower bound also keeps the subtraction of 6 below from wrapping around.
    if (id.size() < 6 || id.size() > 128) return false;
    for (const char character : id) {
        if (!IsHexDigit(character) && character != '-') return false;
    }
    // Hyphens are allowed only before the last six characters: "abc-123456" passes, while
    // "12-3456" fails because its tail is "2-3456".
    for (const char character : id.substr(id.size() - 6)) {
        if (!IsHexDigit(character)) return false;
    }
    return true;
}

std::string NewId() {
    // Not the game's seedable generator: a seeded run must not give every
    // installation the same identifier.
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int part = 0; part < 2; ++part) {
        // Two 32-bit draws fill 64 bits, and the loop below takes 4 bits at a time from the low
        // end, so two parts of 16 digits make 32 characters.
        std::uint64_t bits = (std::uint64_t{device()} << 32) | device();
        for (int digit = 0; digit < 16; ++digit, bits >>= 4) id += kDigits[bits & 0xF];
    }
    return id;
}

std::filesystem::path StoreFolder() {
    const PrefStore& store = PlayerPrefs::Store();
    if (!store.IsPersistent()) return {};
    return store.FilePath().parent_path();
}

// Gives nullopt only when the file cannot be opened. An empty file yields an empty string, which
// IsUsableId then refuses. The trimming removes the newline that WriteIdFile appends.
std::optional<std::string> ReadIdFile(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) return std::nullopt;
    std::stringstream text;
    text << input.rdbuf();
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
    // A short write counts as failure. The fsync comes before the rename so that the final name
    // never points to contents not yet flushed.
    const bool written =
        ::write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(descriptor) == 0;
    ::close(descriptor);
    std::error_code error;
    if (written) std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The rename is a change to the folder, so the folder is synced as well.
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
            // Returns without writing, because the rename in WriteIdFile would replace the file
            // that could not be moved.
            return NewId();
        }
        Log::Warning("the device id in " + file.string() + " is unreadable; moved to " + moved->string());
    }
    std::string id = NewId();
    if (!WriteIdFile(file, id)) {
        Log::Warning("cannot write " + file.string() + "; the device id lasts only for this run");
    }
    return id;
}

}  // namespace

std::string DeviceId() {
    const std::filesystem::path folder = StoreFolder();
    // Loads again when the preferences have moved to another folder. Two empty folders compare
    // equal, so an identifier without a file stays the same between calls.
    if (!g_deviceId || g_deviceId->folder != folder) {
        g_deviceId = HeldDeviceId{folder, folder.empty() ? NewId() : LoadOrCreateId(folder)};
    }
    return g_deviceId->id;
}

void ForgetDeviceId() { g_deviceId.reset(); }

}  // namespace tw::game::desktop
