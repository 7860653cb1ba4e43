/*
 * Checks the two sources of the simulated adverts' settings: a JSON file and a command-style
 * switch laid over it. A bad file falls back to the defaults with a logged reason, while a bad
 * switch is returned as an error. Both forms use short keys, such as "close" for
 * interstitialCloseSeconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "platform/desktop/adverts/AdvertSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::platform {
namespace {

TEST(AdvertSettingsTest, ADamagedOrMissingFileGivesTheDefaultsAndSaysWhy) {
    std::vector<std::string> logged;
    // The sink holds a reference to logged, so it has to be taken off again before this test
    // returns.
    Log::SetSink([&](std::string_view, std::string_view message) { logged.emplace_back(message); });
    test::TemporaryFolder folder("tw-adverts");
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
    };
    for (const Case& each :
         {Case{"no file", nullptr}, Case{"not JSON", "{ video: "}, Case{"not an object", "[1, 2]"},
          Case{"a share above one", R"({"fill": 2})"}, Case{"a negative time", R"({"video": -1})"},
          Case{"a text for a number", R"({"video": "long"})"}, Case{"an unknown key", R"({"videos": 3})"}}) {
        // Clears the previous round's file, so that a null text really means no file.
        std::filesystem::remove(folder.folder() / "adverts.json");
        if (each.text) folder.Write("adverts.json", each.text);
        logged.clear();
        // Compares the whole settings object: one bad value makes the file as a whole give way to
        // the defaults.
        EXPECT_EQ(LoadAdvertSettings(folder.folder() / "adverts.json"), AdvertSettings{}) << each.name;
        ASSERT_EQ(logged.size(), 1u) << each.name;
        EXPECT_NE(logged[0].find("default"), std::string::npos) << each.name << ": " << logged[0];
    }
    Log::SetSink(nullptr);

    // Zero is a valid share and must not be taken for a missing value. interstitialFill is not in
    // the file and stays at 1.
    folder.Write("adverts.json", R"({"videoFill": 0, "video": 2.5, "close": 4})");
    const AdvertSettings read = LoadAdvertSettings(folder.folder() / "adverts.json");
    EXPECT_EQ(read.videoFill, 0.0);
    EXPECT_EQ(read.videoSeconds, 2.5);
    EXPECT_EQ(read.interstitialCloseSeconds, 4.0);
    EXPECT_EQ(read.interstitialFill, 1.0);
}

TEST(AdvertSettingsTest, TheSwitchSetsItsKeysOverTheFile) {
    AdvertSettings fromFile;
    fromFile.loadSeconds = 9.0;
    const Result<AdvertSettings> switched =
        ApplyAdvertSwitch("fill=0,interstitialFill=1,video=2.5,close=1,show=video", fromFile);
    ASSERT_TRUE(switched) << switched.error();
    EXPECT_EQ(switched->bannerFill, 0.0);
    EXPECT_EQ(switched->videoFill, 0.0);
    EXPECT_EQ(switched->interstitialFill, 1.0);
    EXPECT_EQ(switched->videoSeconds, 2.5);
    EXPECT_EQ(switched->interstitialCloseSeconds, 1.0);
    EXPECT_EQ(switched->loadSeconds, 9.0) << "what the switch leaves out keeps the file's value";
    EXPECT_EQ(switched->showAtStart, "video");

    // In turn: no value, not a number, above one, negative, unknown key, trailing unit, unknown
    // screen, then values that parse as floating point but are not finite. NaN compares false with
    // any bound, so a range check can miss it.
    for (const char* bad : {"fill", "fill=x", "fill=1.5", "video=-2", "speed=3", "video=2s", "show=everything",
                            "video=inf", "load=nan", "fill=nan"}) {
        EXPECT_FALSE(ApplyAdvertSwitch(bad, {})) << bad;
    }
}

}  // namespace
}  // namespace tw::platform
