#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace tw::platform {

/// Where a share put its files.
struct SharedFiles {
    std::filesystem::path folder;
    std::filesystem::path picture;  ///< empty when there was no picture to copy
    std::filesystem::path text;
};

/// Puts text on the clipboard; false when there is no clipboard to put it on.
using ClipboardWriter = std::function<bool(const std::string& text)>;

/// The system clipboard, when a window has opened SDL's video.
bool WriteSystemClipboard(const std::string& text);

/// The desktop's share sheet: a copy of the picture and the text go into the folder
/// "Shared" of the data folder under names made of safe characters and the time, and
/// the text goes to the clipboard as well. The picture stays where it was.
class DesktopShare {
public:
    static constexpr std::string_view kFolderName = "Shared";

    explicit DesktopShare(ClipboardWriter clipboard = WriteSystemClipboard) : m_clipboard(std::move(clipboard)) {}

    Result<SharedFiles> Share(const std::filesystem::path& dataFolder, const std::filesystem::path& imagePath,
                              std::string_view text);

private:
    ClipboardWriter m_clipboard;
};

/// `name` with every character outside letters, digits, '-' and '_' replaced by '_'.
std::string SafeFileNamePart(std::string_view name);

}  // namespace tw::platform
