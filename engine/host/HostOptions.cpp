/*
 * Binds the command line's switches to the fields of HostOptions through CLI11, which converts,
 * checks and stores the values as it parses. A switch that is not given leaves its field alone, so
 * values the caller put in beforehand stay as defaults that the command line overrides. The
 * function returns nothing when the program should go on, and an exit status when parsing ended in
 * help, the version or an error.
 */
#include "engine/host/HostOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>

#include "engine/core/WallClock.h"

namespace tw {

std::optional<int> ParseHostOptions(int argc, char** argv, HostOptions& options) {
    CLI::App app{"Tumblewick: pull back from the ball, let go, and knock every domino down."};
    app.add_flag("--headless", options.headless, "Run without a window, GL or audio device, at a fixed frame time");
    // CLI's own PositiveNumber would answer "0 not in range 0 to 1.79e308" in 300 digits.
    app.add_option("--frames", options.frames, "Stop after N frames")->check([](const std::string& text) {
        // A check answers an empty string for a good value and the complaint otherwise. from_chars
        // accepts no sign or leading space here, and `end` must reach the end of the text: "12"
        // passes, "12x" stops at the x, "-1" fails, and "0" is whole but below 1.
        std::uint64_t frames = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), frames);
        const bool whole = failure == std::errc{} && end == text.data() + text.size();
        return whole && frames >= 1 ? std::string{} : "a whole number of frames, 1 or more, not " + text;
    });
    app.add_option("--data-dir", options.dataDir, "Folder for saved data (default: $XDG_DATA_HOME/tumblewick)");
    app.add_option("--seed", options.seed, "Seed of the shared random generator");
    app.add_option("--now", options.now, "Start the wall clock at this ISO-8601 time, e.g. 2026-12-23T18:00:00+01:00")
        ->check([](const std::string& text) {
            return WallClock::ParseIso8601(text) ? std::string{} : "not an ISO-8601 time: " + text;
        });
    app.add_option("--script", options.script, "Play the timed actions of this script")->check(CLI::ExistingFile);
    app.add_option("--dump-state", options.dumpState, "Write the game's objects and saved values as JSON at exit");
    app.add_option("--screenshot", options.screenshot, "Write the last frame as PNG (renders offscreen)");
    app.add_option("--demo", options.demo, "Show a runtime showcase instead of the game (chain)");
    app.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(120, 8192));
    app.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(120, 8192));
    app.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
    // --fullscreen turns the field on; this switch clears it, which matters when it was already
    // true before parsing.
    app.add_flag_callback(
        "--windowed", [&options] { options.fullscreen = false; }, "Start in a window, whatever the settings file says");
    bool noVsync = false;
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
    app.add_flag("--verbose", options.verbose, "Print the game's diagnostic log");
    app.add_flag("--offline", options.offline, "Answer every network question with 'no connection'");
    app.add_flag("--online", options.online,
                 "Answer 'connected' whatever the machine's routes say (for a collector on this machine)");
    app.add_option("--language", options.language, "Show the texts in this language instead of the desktop's (en, zh)")
        ->check(CLI::IsMember({"en", "zh"}));
    app.add_option("--consent-region", options.consentRegion,
                   "Whether the player is where adverts need consent (yes, no, unknown), before the saved setting")
        ->check(CLI::IsMember({"yes", "no", "unknown"}));
    app.add_option("--ads", options.ads,
                   "Simulated adverts: fill, bannerFill, interstitialFill, videoFill (0-1), load, video, close "
                   "(seconds), e.g. fill=1,video=2.5");
    app.add_option("--config", options.config,
                   "The settings file (default: $XDG_CONFIG_HOME/tumblewick/settings.ini, written when missing)");
    // expected(1) gives each --assets one folder, where a vector option would otherwise go on
    // taking the arguments after it; take_all keeps the folders of repeated switches in the order
    // given.
    app.add_option("--assets", options.assetFolders,
                   "Folder of every asset the game loads (as installed in share/tumblewick); "
                   "given again, a further folder searched in order")
        ->check(CLI::ExistingDirectory)
        ->take_all()
        ->expected(1);
    if (!options.version.empty()) app.set_version_flag("--version", "tumblewick " + options.version);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 ends parsing with an exception for help and version too. exit() prints the text
        // and gives 0 for those two, and a non-zero code for a real error.
        return app.exit(error);
    }
    // Only an explicit --no-vsync touches `vsync`; without it, a false set by the caller stays
    // false.
    if (noVsync) options.vsync = false;
    return std::nullopt;
}

}  // namespace tw
