#include "engine/host/UserSettingsMerge.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/host/UserSettingsFile.h"

namespace tw {

namespace {

void Report(const std::string& message) { std::fprintf(stderr, "tumblewick: %s\n", message.c_str()); }

/// The file's settings, or none when there is no file to read.
std::optional<UserSettings> LoadUserSettings(const std::filesystem::path& file) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        if (const Result<void> written = WriteDefaultUserSettings(file); !written) {
            Report("settings: " + written.error() + "; using the defaults");
        }
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream || std::filesystem::is_directory(file, code)) {
        Report("settings: cannot read " + file.string() + "; using the defaults");
        return std::nullopt;
    }
    UserSettingsReading reading = ReadUserSettings(text.str(), file.string());
    for (const std::string& problem : reading.problems) Report(problem);
    return std::move(reading.settings);
}

}  // namespace

void ApplyUserSettings(const UserSettings& settings, HostOptions& options) {
    if (settings.width) options.width = *settings.width;
    if (settings.height) options.height = *settings.height;
    if (settings.width || settings.height) options.windowSizeOrigin = WindowSizeOrigin::Asked;
    if (settings.windowMode) options.fullscreen = *settings.windowMode == WindowMode::Fullscreen;
    if (settings.vsync) options.vsync = *settings.vsync;
    if (settings.language) options.language = *settings.language;
    std::string adverts;
    for (const std::string& item : settings.adverts) adverts += (adverts.empty() ? "" : ",") + item;
    if (!adverts.empty()) options.ads = options.ads.empty() ? adverts : adverts + "," + options.ads;
}

std::optional<int> ParseHostOptionsAndSettings(int argc, char** argv, HostOptions& options) {
    // A first reading finds the settings file and stops on --help or a bad switch. Its
    // size starts below the accepted range, so a size left as it was was not given.
    HostOptions commandLine = options;
    commandLine.width = 0;
    commandLine.height = 0;
    if (std::optional<int> exit = ParseHostOptions(argc, argv, commandLine)) return exit;

    std::optional<std::filesystem::path> file = commandLine.config;
    if (!file && !commandLine.headless && !commandLine.screenshot) file = DefaultUserSettingsPath();
    if (file) {
        if (std::optional<UserSettings> settings = LoadUserSettings(*file)) {
            // The command line's adverts are added below, after the file's.
            ApplyUserSettings(*settings, options);
        }
    }
    const std::string fileAdverts = options.ads;
    if (std::optional<int> exit = ParseHostOptions(argc, argv, options)) return exit;
    if (!commandLine.ads.empty() && !fileAdverts.empty()) options.ads = fileAdverts + "," + commandLine.ads;
    if (commandLine.width != 0 || commandLine.height != 0) options.windowSizeOrigin = WindowSizeOrigin::Asked;
    return std::nullopt;
}

}  // namespace tw
