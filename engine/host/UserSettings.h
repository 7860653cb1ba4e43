#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class WindowMode { Windowed, Fullscreen };

/// What the player's settings file asks for; an empty field keeps the built-in default.
struct UserSettings {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<WindowMode> windowMode;
    std::optional<bool> vsync;
    std::optional<std::string> language;  ///< "en", "zh", or empty for the desktop's
    /// The simulated adverts' settings as "key=value" items in the file's order, the
    /// same items `--ads` takes.
    std::vector<std::string> adverts;
};

struct UserSettingsReading {
    UserSettings settings;
    /// One line each: "FILE:LINE: what is wrong; line ignored".
    std::vector<std::string> problems;
};

/// Reads the text of a settings file named `fileName` (for the problems): `[section]`
/// headers, `key = value` lines, comments starting with '#' or ';'. A line that cannot
/// be read is reported and skipped; nothing is fatal.
UserSettingsReading ReadUserSettings(std::string_view text, std::string_view fileName);

}  // namespace tw
