#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/host/WindowPlacement.h"

namespace tw {

/// The file in the data folder where the window's last place is kept; the game's own,
/// apart from the player's settings file.
inline constexpr std::string_view kWindowMemoryFile = "window.ini";

/// The remembered window, or none when the file is missing or damaged.
std::optional<WindowRect> ReadRememberedWindow(const std::filesystem::path& file);

/// Keeps `window` in `file` (through a temporary file and a rename).
Result<void> RememberWindow(const std::filesystem::path& file, const WindowRect& window);

}  // namespace tw
