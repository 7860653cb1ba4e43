/*
 * Runs the host's option parsing from end to end: a settings file and an argument list go in, and
 * the merged HostOptions, the exit status and the text on standard error come out. Values are
 * layered as built-in defaults, then the file, then the command line. The fixture gives each test
 * its own temporary folder, and its Parse helper names the file with --config, so the player's own
 * settings stay out of it. The last two tests work without --config and change XDG_CONFIG_HOME for
 * the whole process, so they put it back before they finish.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/UserSettingsFile.h"
#include "engine/host/UserSettingsMerge.h"

namespace tw {
namespace {

class SettingsMerge : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place with a unique suffix, so it needs this writable
        // string rather than a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "tumblewick-settings-XXXXXX").string();
        m_folder = mkdtemp(pattern.data());
        m_file = m_folder / "settings.ini";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void WriteSettings(const std::string& text) const { std::ofstream(m_file) << text; }

    /// Parses `arguments` after the program name and --config; keeps standard error in m_errors.
    HostOptions Parse(std::vector<std::string> arguments, std::optional<int>* exit = nullptr) {
        arguments.insert(arguments.begin(), {"tumblewick", "--config", m_file.string()});
        std::vector<char*> argv;
        // Pointers are taken only after the insert above, since inserting can move the strings;
        // they stay good while arguments lives, which covers the parse.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        HostOptions options;
        ::testing::internal::CaptureStderr();
        const std::optional<int> status =
            ParseHostOptionsAndSettings(static_cast<int>(argv.size()), argv.data(), options);
        m_errors = ::testing::internal::GetCapturedStderr();
        // An empty status means the run goes on; a value is the code to exit with.
        if (exit) *exit = status;
        return options;
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::string m_errors;
};

TEST_F(SettingsMerge, AMissingFileIsWrittenWithTheCommentedDefaults) {
    // The parent folder doesn't exist yet either, so the parse has to create it as well as the
    // file.
    m_file = m_folder / "new" / "settings.ini";
    const HostOptions options = Parse({});
    EXPECT_TRUE(m_errors.empty()) << m_errors;
    std::ifstream written(m_file);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), DefaultUserSettingsText());
    EXPECT_FALSE(std::filesystem::exists(m_file.string() + ".tmp"));
    const HostOptions defaults;
    EXPECT_EQ(options.width, defaults.width);
    EXPECT_EQ(options.windowSizeOrigin, WindowSizeOrigin::BuiltIn);
}

TEST_F(SettingsMerge, TheFileGoesOverTheDefaultsAndTheCommandLineOverTheFile) {
    WriteSettings(
        "[window]\nwidth = 600\nheight = 800\nmode = fullscreen\nvsync = no\n[game]\nlanguage = zh\n"
        "[adverts]\nfill = 0\nvideo = 2\n");
    const HostOptions fromFile = Parse({});
    EXPECT_TRUE(m_errors.empty()) << m_errors;
    EXPECT_EQ(fromFile.width, 600);
    EXPECT_EQ(fromFile.height, 800);
    EXPECT_EQ(fromFile.windowSizeOrigin, WindowSizeOrigin::Asked);
    EXPECT_TRUE(fromFile.fullscreen);
    EXPECT_FALSE(fromFile.vsync);
    EXPECT_EQ(fromFile.language, "zh");
    EXPECT_EQ(fromFile.ads, "fill=0,video=2");

    const HostOptions overridden = Parse({"--width", "700", "--windowed", "--language", "en", "--ads", "video=9"});
    EXPECT_EQ(overridden.width, 700);
    EXPECT_EQ(overridden.height, 800);
    EXPECT_FALSE(overridden.fullscreen);
    EXPECT_FALSE(overridden.vsync);
    EXPECT_EQ(overridden.language, "en");
    // The advert switch reads left to right, so the command line's items come last and win.
    EXPECT_EQ(overridden.ads, "fill=0,video=2,video=9");
}

TEST_F(SettingsMerge, ASizeOnlyOnTheCommandLineCountsAsAsked) {
    WriteSettings("[window]\nmode = windowed\n");
    // A file that gives no size leaves the origin at BuiltIn; in the next run a single size switch
    // is enough to make it Asked, though the width keeps its default.
    EXPECT_EQ(Parse({}).windowSizeOrigin, WindowSizeOrigin::BuiltIn);
    const HostOptions options = Parse({"--height", "700"});
    EXPECT_EQ(options.height, 700);
    EXPECT_EQ(options.width, HostOptions{}.width);
    EXPECT_EQ(options.windowSizeOrigin, WindowSizeOrigin::Asked);
}

TEST_F(SettingsMerge, ABadFileIsReportedLineByLineAndNeverStopsTheRun) {
    WriteSettings("[window]\nwidth = 600\nwidth = wide\nsize = big\n[game]\nlanguage = klingon\n");
    std::optional<int> exit;
    const HostOptions options = Parse({}, &exit);
    EXPECT_FALSE(exit.has_value());
    // The second line of the text was good, so the bad width on the third is reported without
    // undoing it.
    EXPECT_EQ(options.width, 600);
    EXPECT_EQ(options.language, "");
    for (const char* line : {":3: ", ":4: ", ":6: "}) {
        EXPECT_NE(m_errors.find(m_file.string() + line), std::string::npos) << line << " in\n" << m_errors;
    }
}

TEST_F(SettingsMerge, AnUnreadableFileIsReportedAndTheDefaultsUsed) {
    // A directory at the file's path exists but can't be read as text, which sets this case apart
    // from a missing file, where the defaults are written.
    std::filesystem::create_directory(m_file);
    std::optional<int> exit;
    const HostOptions options = Parse({"--width", "300"}, &exit);
    EXPECT_FALSE(exit.has_value());
    EXPECT_NE(m_errors.find("cannot read " + m_file.string()), std::string::npos) << m_errors;
    EXPECT_EQ(options.width, 300);
    EXPECT_EQ(options.height, HostOptions{}.height);
}

TEST_F(SettingsMerge, ABadSwitchStillStopsTheRun) {
    WriteSettings("[window]\nwidth = 600\n");
    std::optional<int> exit;
    // The file is good here, so the stop comes from the switch alone: a bad file is only reported,
    // while a bad switch ends the run with a non-zero status.
    Parse({"--width", "50"}, &exit);
    ASSERT_TRUE(exit.has_value());
    EXPECT_NE(*exit, 0);
}

TEST_F(SettingsMerge, AFrameCountThatIsNotAWholePositiveNumberSaysWhatItTakes) {
    for (const char* frames : {"0", "ten", "1.5", "-3"}) {
        std::optional<int> exit;
        Parse({"--frames", frames}, &exit);
        EXPECT_EQ(exit, 105) << frames;  // CLI11's ValidationError, as docs/automation.md lists
        EXPECT_NE(m_errors.find("a whole number of frames, 1 or more, not " + std::string(frames)), std::string::npos)
            << m_errors;
    }
}

// Automated runs repeat exactly: without --config they never read the player's file.
TEST(SettingsMergeAutomated, HeadlessRunsReadNoSettingsFileUnlessNamed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumblewick-config-XXXXXX").string();
    const std::filesystem::path config = mkdtemp(pattern.data());
    std::filesystem::create_directories(config / "tumblewick");
    std::ofstream(config / "tumblewick" / "settings.ini") << "[window]\nwidth = 600\n";
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied because a later setenv may invalidate the text getenv pointed to; before itself then
    // only tells unset from set.
    const std::string kept = before ? before : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    for (const char* automated : {"--headless", "--screenshot=shot.png"}) {
        std::vector<std::string> arguments = {"tumblewick", automated};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        HostOptions options;
        EXPECT_FALSE(ParseHostOptionsAndSettings(2, argv.data(), options).has_value());
        EXPECT_EQ(options.width, HostOptions{}.width) << automated;
    }
    // A plain run is the control: it picks up 600, which shows that the file was in the right
    // place and the automated runs passed it over.
    std::vector<std::string> arguments = {"tumblewick"};
    std::vector<char*> argv = {arguments[0].data()};
    HostOptions player;
    EXPECT_FALSE(ParseHostOptionsAndSettings(1, argv.data(), player).has_value());
    EXPECT_EQ(player.width, 600);
    if (before) {
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(config);
}

TEST(DefaultUserSettingsPath, ARelativeConfigHomeFallsBackToTheHomeFolder) {
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = before ? before : "";
    const char* home = std::getenv("HOME");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    const std::optional<std::filesystem::path> file = DefaultUserSettingsPath();
    if (before) {
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    // An unset or empty HOME leaves nothing to fall back to, and then there is no path at all.
    if (home && *home) {
        EXPECT_EQ(file, std::filesystem::path(home) / ".config" / "tumblewick" / "settings.ini");
    } else {
        EXPECT_EQ(file, std::nullopt);
    }
}

}  // namespace
}  // namespace tw
