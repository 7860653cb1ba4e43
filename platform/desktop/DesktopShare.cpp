/*
 * Writes a shared picture and its text as a pair of files with one base name, then offers the text
 * to the clipboard. Share makes the folder, builds a name from the picture's own, finds a free
 * variant of it and only then copies and writes. A failure with the files ends the share with an
 * Error, while a missing picture or clipboard is merely logged.
 */
#include "platform/desktop/DesktopShare.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "platform/desktop/DesktopFiles.h"

namespace tw::platform {

namespace {

constexpr size_t kLongestNamePart = 48;

bool IsSafeCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '-' || character == '_';
}

/// "tumblewick-<stem>-<UTC time>", with "-2", "-3", … when a share in the same second
/// already took the name.
std::string FreeBaseName(const std::filesystem::path& folder, const std::string& stem, const std::string& extension) {
    const DateTime now = WallClock::UtcNow();
    char stamp[32];
    // Fields of fixed width, padded with zeros, make the names of one stem sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    const std::string base = "tumblewick-" + stem + "-" + stamp;
    std::error_code error;
    for (int attempt = 1;; ++attempt) {
        const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // Both names have to be free, since the picture and the text use the same base; a text
        // shared without a picture also takes up its base.
        if (!std::filesystem::exists(folder / (candidate + extension), error) &&
            !std::filesystem::exists(folder / (candidate + ".txt"), error)) {
            return candidate;
        }
    }
}

}  // namespace

std::string SafeFileNamePart(std::string_view name) {
    std::string safe;
    // Cuts first and then replaces byte by byte, so a character of two bytes in UTF-8, such as
    // "é", becomes "__".
    for (const char character : name.substr(0, kLongestNamePart)) safe += IsSafeCharacter(character) ? character : '_';
    return safe;
}

bool WriteSystemClipboard(const std::string& text) {
    // Without a window SDL has no clipboard to reach.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

Result<SharedFiles> DesktopShare::Share(const std::filesystem::path& dataFolder, const std::filesystem::path& imagePath,
                                        std::string_view text) {
    if (dataFolder.empty()) return Error{"no data folder to share into"};
    SharedFiles shared;
    shared.folder = dataFolder / kFolderName;
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(shared.folder, error);
    if (error) return Error{"cannot make " + shared.folder.string() + ": " + error.message()};

    const bool hasPicture = !imagePath.empty() && std::filesystem::is_regular_file(imagePath, error);
    std::string stem = SafeFileNamePart(imagePath.stem().string());
    // Reached when no image path was given.
    if (stem.empty()) stem = "share";
    const std::string sourceExtension = imagePath.extension().string();
    // The dot is taken off first, as SafeFileNamePart would turn it into '_': ".jpeg" becomes
    // "jpeg" and gets its dot back below.
    std::string extension = SafeFileNamePart(sourceExtension.empty() ? "" : sourceExtension.substr(1));
    extension = extension.empty() ? ".png" : "." + extension;
    const std::string base = FreeBaseName(shared.folder, stem, extension);

    if (hasPicture) {
        shared.picture = shared.folder / (base + extension);
        // With no options set, an existing target is an error and is not overwritten.
        std::filesystem::copy_file(imagePath, shared.picture, std::filesystem::copy_options::none, error);
        if (error) return Error{"cannot copy " + imagePath.string() + " to " + shared.picture.string()};
    } else {
        Log::Warning("no picture at '" + imagePath.string() + "' to share; sharing the text alone");
    }
    shared.text = shared.folder / (base + ".txt");
    const std::string line = std::string(text) + "\n";
    if (!WriteFileDurably(shared.text, line)) return Error{"cannot write " + shared.text.string()};
    // The files are the result of the share, so it succeeds even when the clipboard takes nothing.
    // The clipboard gets the text without the file's closing newline.
    if (!m_clipboard || !m_clipboard(std::string(text))) Log::Debug("no clipboard for the shared text");
    return shared;
}

}  // namespace tw::platform
