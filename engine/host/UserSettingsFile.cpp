/*
 * Supplies the settings file a player starts with: its text, the place it belongs and the way it
 * gets onto the disk. Finding the path and writing the file are separate steps, so a caller can
 * also write to a path of its own choosing. No settings are read back here, and the path depends
 * only on two environment variables.
 */
#include "engine/host/UserSettingsFile.h"

#include <cstdlib>

#include "engine/automation/StateDump.h"

namespace tw {

// Reading the untouched text back yields no settings, since every key line starts with '#'. The
// defaults shown are plain text, not taken from the options, so a default changed elsewhere has to
// be changed here too.
std::string DefaultUserSettingsText() {
    return R"(# Tumblewick's settings. Remove the '#' before a key to change it; a key left
# commented out keeps the default shown. The command line wins over this file, and this
# file over the built-in defaults. Delete the file to have it written again.
# A line the game cannot read is reported on standard error and ignored.

[window]
# The window's size in pixels, 120 to 8192. A window larger than the screen is made
# smaller, keeping its shape. Without these keys the game reopens the window at the
# size and place it had when it last closed.
# width = 540
# height = 960

# windowed or fullscreen (F11 switches while the game runs).
# mode = windowed

# yes waits for the display's refresh before each frame; no draws at the game's own rate.
# vsync = yes

[game]
# The texts' language: en (English) or zh (Chinese); empty follows the desktop's.
# language =

[adverts]
# The simulated advert network, the same keys as --ads; the command line's --ads goes
# over these, and these over adverts.json in the data folder.
# The share of loads that find an advert, 0 to 1: fill sets all three kinds at once.
# fill = 1
# bannerFill = 1
# interstitialFill = 1
# videoFill = 1
# Seconds from an advert's show until the next one of its kind is loaded.
# load = 1
# The rewarded video's length in seconds.
# video = 5
# Seconds from an interstitial's start until its close button appears.
# close = 3
# What to show as soon as the game runs: banner, interstitial, video or quit; none by default.
# show = banner
)";
}

Result<void> WriteDefaultUserSettings(const std::filesystem::path& file) {
    std::error_code code;
    // A bare name such as "settings.ini" has no folder to make; `code` then stays clear and the
    // write goes ahead in the current directory.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
    // `code` decides, not the call's return value, which is also false when the folder already
    // exists.
    if (code) return Error{"cannot make " + file.parent_path().string() + ": " + code.message()};
    return WriteFileAtomically(file, DefaultUserSettingsText());
}

std::optional<std::filesystem::path> DefaultUserSettingsPath() {
    // A relative XDG_CONFIG_HOME is invalid (XDG base directories) and would put the file
    // wherever the game happened to start.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty value is not absolute either, so it falls through to HOME like an unset one.
    if (config && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / "tumblewick" / "settings.ini";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME would give the relative path ".config/tumblewick/settings.ini", so it counts
    // as unset.
    if (home && *home) return std::filesystem::path(home) / ".config" / "tumblewick" / "settings.ini";
    return std::nullopt;
}

}  // namespace tw
