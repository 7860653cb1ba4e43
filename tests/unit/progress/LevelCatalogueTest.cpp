/*
 * Tests how the level catalogue is read from JSON and how a win moves the player's progress
 * through it. The fixture writes a small catalogue into a temporary folder, makes that folder the
 * resource root and wakes a records manager, so the code under test reaches both through their
 * shared instances. Progress and records live in the attached preferences, which lets a second
 * manager prove what was really saved. Whoever changes the resource root must also unload what was
 * read before, which UseAssets does in one step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/LevelSetting.h"
#include "tests/support/ResetGame.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game {
namespace {

// The second entry writes an Index equal to its position and the others leave it out, so both
// forms are covered. Fields missing from an entry serve the checks on defaults.
constexpr const char* kThreeLevels = R"({
  "levels": [
    {"m_LevelObj": "Levels/A", "m_ThemeColor": "#336699"},
    {"Index": 1, "m_LevelObj": "Levels/B", "IsBonusLevel": true, "WinTitle": "2401"},
    {"m_LevelObj": "Levels/C", "TimeScale": 2.5, "MaxAngleSpeed": 7}
  ]
})";

/// A three-level catalogue as "Level Setting", fresh preferences and a records
/// manager registered as the instance.
class LevelCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Attach(&m_store);
        m_previousRoot = Resources::root();
        m_folder.Write("Level Setting.json", kThreeLevels);
        UseAssets(m_folder.path());
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level == "error") m_errors.emplace_back(message);
        });
        // Waking the manager also loads its records, so the store has to be attached by now.
        m_manager.Awake();
    }
    void TearDown() override {
        m_manager.OnDestroy();
        // The sink captures the fixture, so it must be gone before the fixture is destroyed.
        Log::SetSink(nullptr);
        UseAssets(m_previousRoot);
        PlayerPrefs::Attach(nullptr);
    }
    static void UseAssets(const std::string& folder) {
        // Without unloading, a catalogue read from the previous folder could still be served under
        // the same name.
        Resources::UnloadAll();
        Resources::SetRoot(folder);
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_store = PrefStore::InMemory();
    tw::test::TemporaryFolder m_folder{"tw-levels"};
    std::string m_previousRoot;
    std::vector<std::string> m_errors;
    LevelDataManager m_manager;
};

TEST_F(LevelCatalogueTest, LevelsTakeTheirPositionAsIndex) {
    const LevelSetting& catalogue = LevelSetting::Instance();
    ASSERT_EQ(catalogue.Count(), 3) << ::testing::PrintToString(m_errors);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(catalogue.levels[static_cast<size_t>(index)].Index, index);
    // The hex pairs of #336699 are 51, 102 and 153; divided by 255 they give 0.2, 0.4 and 0.6. Six
    // digits carry no alpha, which therefore stays at 1.
    const Color& color = catalogue.levels[0].m_ThemeColor;
    EXPECT_NEAR(color.r, 0.2f, 1e-6f);
    EXPECT_NEAR(color.g, 0.4f, 1e-6f);
    EXPECT_NEAR(color.b, 0.6f, 1e-6f);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_TRUE(catalogue.levels[1].IsBonusLevel);
    EXPECT_EQ(catalogue.levels[1].WinTitle, "2401");
    EXPECT_EQ(catalogue.levels[2].TimeScale, 2.5f);
    // Unwritten fields keep their defaults.
    EXPECT_EQ(catalogue.levels[2].m_ThemeColor, LevelConfig{}.m_ThemeColor);
    EXPECT_EQ(catalogue.levels[0].MaxAngleSpeed, 10.0f);
    EXPECT_EQ(catalogue.levels[0].TimeScale, 4.0f);
}

// With three levels, 3 is the first index past the end. It gives level 0, as do 100 and -1, so a
// caller gets a level for an index that is out of range.
TEST_F(LevelCatalogueTest, IndexesPastEitherEndGiveTheFirstLevel) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {100, 0}, {-1, 0}};
    for (const auto& [asked, given] : cases) {
        EXPECT_EQ(LevelSetting::Instance().GetLevelByIndex(asked).Index, given) << asked;
    }
}

TEST_F(LevelCatalogueTest, FaultyCataloguesAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"levels": [{"m_LevelObj": "Levels/A"}, {"Index": 0, "m_LevelObj": "Levels/B"}]})", "position 1"},
        {R"({"levels": [{"m_LevelObj": "Levels/A"}, {"m_ThemeColor": "#FFFFFF"}]})", "needs a template"},
        {R"({"levels": []})", "at least one level"},
        {R"({"levels": [{"m_LevelObj": "Levels/A", "m_LevelObject": "x"}]})", "m_LevelObject"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A name of its own for each text keeps an earlier load from answering for a later one.
        const std::string name = "Faulty " + std::to_string(i);
        m_folder.Write(name + ".json", cases[i].first);
        const Result<const LevelSetting*> loaded = Resources::TryLoadConfig<LevelSetting>(name);
        ASSERT_FALSE(loaded) << cases[i].first;
        EXPECT_NE(loaded.error().find(cases[i].second), std::string::npos) << loaded.error();
    }
}

TEST_F(LevelCatalogueTest, AMissingCatalogueStandsInEmptyAndSaysSo) {
    UseAssets((std::filesystem::path(m_folder.path()) / "nowhere").string());
    EXPECT_EQ(LevelSetting::Instance().Count(), 0);
    // Even an empty catalogue answers with a level, one without a template, so callers have to
    // check m_LevelObj before using it.
    EXPECT_TRUE(LevelSetting::Instance().GetLevelByIndex(0).m_LevelObj.empty());
    EXPECT_FALSE(m_errors.empty());
}

// The first two fields are the furthest index stored before the win and the level that is won; the
// other two are the values expected afterwards.
struct ProgressCase {
    int storedLevelIndex;
    int won;
    int levelIndex;
    int levelLastPlay;
};

// Winning level 2 of three moves the furthest index to 3, while the last-played index wraps from 3
// to 0. With 3 stored, winning level 0 would give 1, so the furthest index keeps the larger value
// and just the last-played index becomes 1.
TEST_F(LevelCatalogueTest, WinsMoveTheProgressAndTheLastOneWrapsToTheFirst) {
    const std::vector<ProgressCase> cases = {
        {0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 0},  // the last of three levels
        {3, 0, 3, 1},                              // a replay after the end never lowers the furthest level
        {3, 2, 3, 0},
    };
    for (const ProgressCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << test.storedLevelIndex << ", won " << test.won);
        PlayerPrefs::DeleteAll();
        // DeleteAll empties the store but not the manager's memory; loading again drops the
        // records of the previous case.
        m_manager.Load();
        GameData::SetLevelIndex(test.storedLevelIndex);
        const LevelConfig& level = LevelSetting::Instance().GetLevelByIndex(test.won);
        // A clear is recorded only for a level that has been started.
        m_manager.AddPlayTimes(level.Index);

        LevelProgress::SetCurrentLevelIndexToData(level);

        EXPECT_EQ(GameData::GetLevelIndex(), test.levelIndex);
        EXPECT_EQ(GameData::GetLevelLastPlay(), test.levelLastPlay);
        EXPECT_EQ(m_manager.GetFirstClearTimes(level.Index), 1);
        // This manager is loaded but not woken, so it reads the saved text without taking over as
        // the registered instance.
        LevelDataManager reloaded;
        reloaded.Load();
        EXPECT_EQ(reloaded.GetFirstClearTimes(level.Index), 1) << "the clear must be saved with the progress";
    }
}

}  // namespace
}  // namespace tw::game
