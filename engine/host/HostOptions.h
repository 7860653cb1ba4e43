#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// Whether the window's size was asked for (command line or settings file) or is the
/// built-in default, which a remembered size replaces and a small screen shrinks quietly.
enum class WindowSizeOrigin { BuiltIn, Asked };

/// What the command line asked for. See docs/automation.md.
struct HostOptions {
    bool headless = false;           ///< no window, GL or audio device; fixed frame time
    std::optional<uint64_t> frames;  ///< stop after this many frames
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    std::optional<std::string> now;  ///< ISO-8601 wall-clock start
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dumpState;
    std::optional<std::filesystem::path> screenshot;  ///< written after the last frame
    std::string demo;                                 ///< a runtime showcase instead of the game
    int width = 540;
    int height = 960;
    WindowSizeOrigin windowSizeOrigin = WindowSizeOrigin::BuiltIn;
    bool fullscreen = false;
    bool vsync = true;
    bool verbose = false;
    bool offline = false;  ///< answer every network question with "no connection"
    bool online = false;   ///< answer "connected" whatever the routes say; --offline wins
    std::string language;  ///< "en" or "zh" in place of the desktop's language; empty keeps it
    /// "yes", "no" or "unknown": whether the player is where adverts need consent, in
    /// place of the data folder's consent settings; empty keeps those.
    std::string consentRegion;
    std::string ads;  ///< the simulated adverts' settings, e.g. "fill=1,video=2.5"; empty keeps the file's
    std::optional<std::filesystem::path> config;  ///< the player's settings file in place of the default one

    /// The asset folders in search order (the first is the root); empty until --assets
    /// or the program's caller names them.
    std::vector<std::filesystem::path> assetFolders;
    /// What --version prints after the program's name; no --version switch when empty.
    std::string version;
};

/// Reads the command line into `options`. Returns an exit status when the program
/// should stop at once (--help: 0; a bad argument: non-zero, with the message printed).
std::optional<int> ParseHostOptions(int argc, char** argv, HostOptions& options);

}  // namespace tw
