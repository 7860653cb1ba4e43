/*
 * Checks the settings files that ship with the game, and how GameSetting answers when its file is
 * replaced or absent. The fixture points the resource root at the real assets and puts the old
 * root back afterwards. The first two tests hold the shipped values to the rules that play depends
 * on, while the last one swaps in a temporary folder. Loading directly before using the getters
 * matters, since the getters fall back to defaults when the asset cannot be read and would hide
 * the fault.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/play/GameSetting.h"
#include "game/progress/LevelSetting.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

/// The real assets folder, loaded afresh.
class LevelShippedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousRoot = Resources::root();
        UseAssets(TW_TEST_ASSETS_DIR);
    }
    void TearDown() override {
        // The last test installs a sink that refers to a local counter, so the sink is removed
        // before the assets are switched back.
        Log::SetSink(nullptr);
        UseAssets(m_previousRoot);
    }
    static void UseAssets(const std::string& folder) {
        Resources::UnloadAll();
        Resources::SetRoot(folder);
    }

    tw::test::FreshGameState m_freshState;
    std::string m_previousRoot;
};

TEST_F(LevelShippedSettingsTest, TheCatalogueListsOneHundredLevelsWithABonusLevelEveryTenth) {
    const Result<const LevelSetting*> loaded = Resources::TryLoadConfig<LevelSetting>(LevelSetting::kResourceName);
    ASSERT_TRUE(loaded) << loaded.error();
    const LevelSetting& catalogue = **loaded;
    ASSERT_EQ(catalogue.Count(), 100) << "milestones and unlocks further on expect a long catalogue";
    // Sets keep distinct values, so their sizes tell how much the look varies. The colour goes in
    // as a tuple because a set needs an ordering.
    std::set<std::tuple<float, float, float>> colours;
    std::set<std::string> backgrounds;
    int winTitles = 0;
    for (const LevelConfig& level : catalogue.levels) {
        char name[32];
        // Names count from one with three digits: index 0 gives Levels/Level_001 and index 99
        // gives Levels/Level_100. Index 9 is thus the tenth level and the first bonus level.
        std::snprintf(name, sizeof name, "Levels/Level_%03d", level.Index + 1);
        EXPECT_EQ(level.m_LevelObj, name);
        EXPECT_EQ(level.IsBonusLevel, (level.Index + 1) % 10 == 0) << level.Index;
        EXPECT_FALSE(level.m_ThemeBG.empty()) << level.Index;
        colours.emplace(level.m_ThemeColor.r, level.m_ThemeColor.g, level.m_ThemeColor.b);
        backgrounds.insert(level.m_ThemeBG);
        if (!level.WinTitle.empty()) ++winTitles;
    }
    EXPECT_GE(colours.size(), 10u) << "the colours change along the way";
    EXPECT_GE(backgrounds.size(), 10u);
    EXPECT_GE(winTitles, 5);
}

TEST_F(LevelShippedSettingsTest, TheGameSettingsLoadWithAUsableDragDistance) {
    const Result<const GameSetting*> loaded = Resources::TryLoadConfig<GameSetting>(GameSetting::kResourceName);
    ASSERT_TRUE(loaded) << loaded.error();
    // On a 540 x 960 window a full-strength pull must be a real hand movement, and
    // well past the distance below which a release does not shoot.
    EXPECT_GE(GameSetting::DragFactor(), 100.0f);
    EXPECT_LE(GameSetting::DragFactor(), 540.0f);
    // A full-strength pull has to be more than five times the distance at which a release begins
    // to shoot, which leaves room for weaker shots.
    EXPECT_GT(GameSetting::DragFactor(), 5 * GameSetting::DragThreshold());
    EXPECT_EQ(GameSetting::TransparentShader(), "Transparent");
    EXPECT_EQ(GameSetting::BallSpeed(), 20.0f);
    EXPECT_FALSE(GameSetting::ShowFPS());
}

// The file turns on m_Test_ShowGMTools and asks for another platform, yet both getters keep their
// fixed answers. The frame-rate switch and the camera speed do follow the file.
TEST_F(LevelShippedSettingsTest, DeveloperSwitchesWithFixedAnswersIgnoreTheAsset) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-gamesetting-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern needs a writable buffer and holds the
    // real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // The unnamed stream is closed at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(folder / "Game Setting.json")
        << R"({"m_Test_FPS": true, "m_Test_ShowGMTools": true, "m_PlatformVersion": "ChineseAudit", "m_CameraSpeed": 3})";
    UseAssets(folder.string());

    EXPECT_TRUE(GameSetting::ShowFPS());
    EXPECT_FALSE(GameSetting::Test_ShowGMTools());
    EXPECT_EQ(GameSetting::AppPlatform(), PlatformVersion::International);
    EXPECT_EQ(GameSetting::CameraSpeed(), 3.0f);
    EXPECT_EQ(GameSetting::CameraThreshold(), 0.05f) << "an unwritten field keeps its default";

    // Without the asset the defaults stand in, and the fault is reported.
    std::filesystem::create_directory(folder / "empty");
    // Switching folders also unloads the earlier settings; otherwise the camera speed would still
    // read 3 instead of its default 5.
    UseAssets((folder / "empty").string());
    int errors = 0;
    Log::SetSink([&errors](std::string_view level, std::string_view) { errors += level == "error"; });
    EXPECT_EQ(GameSetting::CameraSpeed(), 5.0f);
    EXPECT_EQ(GameSetting::PushForce(), 10.0f);
    EXPECT_EQ(errors, 1) << "reported once, not on every read";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tw::game
