/*
 * Checks the reader that turns settings text into optional values plus a list of problems, working
 * on strings and not on real files. Tables of small texts cover lines it accepts and lines it
 * rejects, and a further test checks that one bad line doesn't affect its neighbours. The last
 * part keeps the default settings text and the reader in step: the text must change nothing as
 * written, and once its sample keys are uncommented it must give the built-in defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <cctype>
#include <string>

#include "engine/host/HostOptions.h"
#include "engine/host/UserSettings.h"
#include "engine/host/UserSettingsFile.h"

namespace tw {
namespace {

TEST(UserSettings, GoodLinesSetTheirKey) {
    struct Case {
        std::string text;
        // A predicate rather than an expected value, because the fields differ in type: numbers, a
        // mode, a flag, text and a list.
        std::function<bool(const UserSettings&)> holds;
    };
    const Case cases[] = {
        {"[window]\nwidth = 600", [](const UserSettings& s) { return s.width == 600; }},
        {"[window]\n  height=720  ", [](const UserSettings& s) { return s.height == 720; }},
        {"[window]\nmode = fullscreen", [](const UserSettings& s) { return s.windowMode == WindowMode::Fullscreen; }},
        {"[window]\nmode = windowed", [](const UserSettings& s) { return s.windowMode == WindowMode::Windowed; }},
        {"[window]\nvsync = no", [](const UserSettings& s) { return s.vsync == false; }},
        {"[window]\nvsync = yes", [](const UserSettings& s) { return s.vsync == true; }},
        {"[game]\nlanguage = zh", [](const UserSettings& s) { return s.language == "zh"; }},
        // Empty is a choice of its own: the desktop's language, over a language asked elsewhere.
        {"[game]\nlanguage =", [](const UserSettings& s) { return s.language == ""; }},
        {"[adverts]\nfill = 0.5\nvideo=2.5\nshow = banner",
         [](const UserSettings& s) {
             return s.adverts == std::vector<std::string>{"fill=0.5", "video=2.5", "show=banner"};
         }},
        {"# a comment\n; another\n\n[window]\r\nwidth = 300\r\n", [](const UserSettings& s) { return s.width == 300; }},
        {"[window]\nwidth = 300\nwidth = 400", [](const UserSettings& s) { return s.width == 400; }},
    };
    for (const Case& c : cases) {
        const UserSettingsReading reading = ReadUserSettings(c.text, "settings.ini");
        EXPECT_TRUE(reading.problems.empty()) << c.text << "\n" << ::testing::PrintToString(reading.problems);
        EXPECT_TRUE(c.holds(reading.settings)) << c.text;
    }
}

TEST(UserSettings, BadLinesAreReportedWithTheirLineAndIgnored) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    // NaN has its own rows because it compares false with both ends of a range, so a plain
    // below-or-above test would let it through. The key under the unknown section [colours] must
    // not add a second problem, since exactly one is expected for the whole text.
    const Case cases[] = {
        {"[window]\nwidth = 100", 2, "120 to 8192"},
        {"[window]\nwidth = 9000", 2, "120 to 8192"},
        {"[window]\nheight = tall", 2, "'tall'"},
        {"[window]\nwidth = 600px", 2, "'600px'"},
        {"[window]\nmode = maximised", 2, "windowed or fullscreen"},
        {"[window]\nvsync = maybe", 2, "yes or no"},
        {"[window]\nwidht = 600", 2, "unknown key 'widht' in [window]"},
        {"[game]\nlanguage = fr", 2, "en, zh or empty"},
        {"[adverts]\nfill = 1.5", 2, "0 to 1"},
        {"[adverts]\nload = -1", 2, "seconds"},
        {"[adverts]\nvideo = inf", 2, "seconds"},
        {"[adverts]\nclose = nan", 2, "seconds"},
        {"[adverts]\nfill = nan", 2, "0 to 1"},
        {"[adverts]\nshow = popup", 2, "banner, interstitial"},
        {"[adverts]\nloudness = 3", 2, "unknown key 'loudness' in [adverts]"},
        {"\n\nwidth = 600", 3, "outside a section"},
        {"[window]\njust words", 2, "not key = value"},
        {"[colours]\nbackground = red", 1, "unknown section [colours]"},
        {"[window\nwidth = 600", 1, "unknown section"},
    };
    for (const Case& c : cases) {
        const UserSettingsReading reading = ReadUserSettings(c.text, "/home/player/settings.ini");
        // ASSERT, not EXPECT: front() on an empty list is undefined, so the test must stop here if
        // nothing was reported.
        ASSERT_EQ(reading.problems.size(), 1u) << c.text;
        const std::string& problem = reading.problems.front();
        // Searching with rfind from position 0 can match only at the very start, so this demands
        // the file name, line number and colon as a prefix, such as settings.ini:2: after the
        // folder.
        EXPECT_EQ(problem.rfind("/home/player/settings.ini:" + std::to_string(c.line) + ": ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        // The optionals must all be unset and the list empty: a rejected width of 9000 may not
        // come through clamped to 8192, for example.
        EXPECT_FALSE(reading.settings.width || reading.settings.height || reading.settings.windowMode ||
                     reading.settings.vsync || reading.settings.language || !reading.settings.adverts.empty())
            << c.text;
    }
}

TEST(UserSettings, ABadLineLeavesTheLinesAroundItInForce) {
    const UserSettingsReading reading =
        ReadUserSettings("[window]\nwidth = 600\nheight = huge\nmode = fullscreen\n", "settings.ini");
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_NE(reading.problems.front().find("settings.ini:3:"), std::string::npos);
    EXPECT_EQ(reading.settings.width, 600);
    EXPECT_FALSE(reading.settings.height);
    EXPECT_EQ(reading.settings.windowMode, WindowMode::Fullscreen);
}

TEST(DefaultUserSettings, ReadsCleanAndChangesNothing) {
    const UserSettingsReading reading = ReadUserSettings(DefaultUserSettingsText(), "settings.ini");
    EXPECT_TRUE(reading.problems.empty()) << ::testing::PrintToString(reading.problems);
    // Unset, not merely equal to the defaults, so that the file as first written overrides
    // nothing.
    EXPECT_FALSE(reading.settings.width || reading.settings.height || reading.settings.windowMode ||
                 reading.settings.vsync || reading.settings.language);
    EXPECT_TRUE(reading.settings.adverts.empty());
}

// "# key = value" lines without their "# ".
std::string WithKeysUncommented(const std::string& text) {
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        // Starts after the "# " and runs over letters. For "# width = 540" it stops at 7, where "
        // =" follows, so the line counts as a key; in "# The size" the first word is followed by "
        // s", so the line stays as it is. The starts_with test must come first in the condition
        // below: it rules out lines shorter than two characters, for which compare would get a
        // position past the end and throw.
        std::size_t end = 2;
        while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
        const bool commentedKey = line.starts_with("# ") && end > 2 && line.compare(end, 2, " =") == 0;
        result += (commentedKey ? line.substr(2) : line) + "\n";
    }
    return result;
}

// Every key the file explains is one the reader takes, and the default it shows is
// the built-in one.
TEST(DefaultUserSettings, EveryCommentedKeyReadsAsTheBuiltInDefault) {
    const std::string uncommented = WithKeysUncommented(DefaultUserSettingsText());
    ASSERT_NE(uncommented, DefaultUserSettingsText());
    const UserSettingsReading reading = ReadUserSettings(uncommented, "settings.ini");
    EXPECT_TRUE(reading.problems.empty()) << ::testing::PrintToString(reading.problems);
    const HostOptions defaults;
    EXPECT_EQ(reading.settings.width, defaults.width);
    EXPECT_EQ(reading.settings.height, defaults.height);
    EXPECT_EQ(reading.settings.windowMode, WindowMode::Windowed);
    EXPECT_EQ(reading.settings.vsync, defaults.vsync);
    // Empty but set, unlike in the untouched text above, where the language has no value.
    EXPECT_EQ(reading.settings.language, "");
    const std::vector<std::string> adverts = {"fill=1",  "bannerFill=1", "interstitialFill=1", "videoFill=1", "load=1",
                                              "video=5", "close=3",      "show=banner"};
    EXPECT_EQ(reading.settings.adverts, adverts);
}

}  // namespace
}  // namespace tw
