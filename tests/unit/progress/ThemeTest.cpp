/*
 * Checks how theme ownership and progress are saved and read back, and which theme catalogues are
 * accepted. The fixture points Resources at a temporary folder with a three-theme catalogue and
 * attaches an in-memory store; tests then drive a ThemeManager and compare its answers with the
 * JSON text kept through GameData. Separate tests cover the saved format of ThemeOwn on its own,
 * the errors for broken catalogues, and the content of the shipped one. Resources, PlayerPrefs and
 * the log sink are shared by the whole process, so whatever a test redirects is put back at its
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/progress/GameData.h"
#include "game/progress/ThemeManager.h"
#include "game/progress/ThemeOwn.h"
#include "game/progress/ThemeSetting.h"
#include "tests/support/ResetGame.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game {
namespace {

constexpr const char* kCatalogue = R"({
  "DefaultTheme": "Theme_A",
  "themes": [
    {"Key": "Theme_A", "Icon": "Themes/Icons/Theme_A", "BackgroundColor": "#FF4F9B"},
    {"Key": "Theme_B", "Icon": "Themes/Icons/Theme_B"},
    {"Key": "Theme_C", "Icon": "Themes/Icons/Theme_C"}
  ]
})";

/// Fresh preferences and the small catalogue per test.
class ThemeTest : public ::testing::Test {
protected:
    // The order matters: the catalogue is written and made the asset root before the default key
    // is registered, so that the key can come from it. The log sink goes in last, so m_log holds
    // only warnings raised by the test body.
    void SetUp() override {
        PlayerPrefs::Attach(&m_store);
        m_previousRoot = Resources::root();
        m_folder.Write("Theme Setting.json", kCatalogue);
        UseAssets(m_folder.path());
        ThemeManager::RegisterDefaultThemeKey();
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level == "warning") m_log.emplace_back(message);
        });
    }
    // The sink captures this fixture and the store is one of its members, so both are detached
    // before the fixture goes away.
    void TearDown() override {
        Log::SetSink(nullptr);
        UseAssets(m_previousRoot);
        PlayerPrefs::Attach(nullptr);
    }
    // Unloading comes first so that nothing loaded under the old root is still held once the root
    // changes.
    static void UseAssets(const std::string& folder) {
        Resources::UnloadAll();
        Resources::SetRoot(folder);
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_store = PrefStore::InMemory();
    tw::test::TemporaryFolder m_folder{"tw-theme"};
    std::string m_previousRoot;
    std::vector<std::string> m_log;
    // Not attached to a game object, so tests call Load() themselves when they want the saved data
    // read.
    ThemeManager m_manager;
};

// The default theme counts as owned without being in the saved list. CurrentProgressIndex() is one
// more than the stored index, so a fresh 0 reads as 1.
TEST_F(ThemeTest, FreshInstallationOwnsOnlyTheDefault) {
    m_manager.Load();
    EXPECT_EQ(GameData::GetThemeUse(), "Theme_A");
    EXPECT_TRUE(m_manager.CheckThemeOwn("Theme_A"));
    EXPECT_FALSE(m_manager.CheckThemeOwn("Theme_B"));
    EXPECT_EQ(m_manager.GetOwnThemeCount(), 1);
    EXPECT_EQ(m_manager.CurrentProgressIndex(), 1);
    EXPECT_EQ(m_manager.CurrentProgressValue(), 0);
}

TEST_F(ThemeTest, ATakenThemeIsSavedAtOnceAndSurvivesARestart) {
    Runtime runtime;
    GameObject& app = runtime.world().CreateObject("App");
    ThemeManager& manager = app.AddComponent<ThemeManager>();
    EXPECT_EQ(ThemeManager::Instance, &manager);

    manager.GetTheme("Theme_C");
    // The text is already stored right after GetTheme(), with no separate save call, and the
    // default theme is not written into Own.
    EXPECT_EQ(GameData::GetThemeData(), R"({"ProgressIndex":0,"ProgressValue":0,"Own":["Theme_C"]})");
    runtime.world().DestroyImmediate(app);
    EXPECT_EQ(ThemeManager::Instance, nullptr);

    // A second manager reading the same store stands in for the next start of the game. It counts
    // two themes: the saved Theme_C and the default.
    ThemeManager restarted;
    restarted.Load();
    EXPECT_TRUE(restarted.CheckThemeOwn("Theme_C"));
    EXPECT_EQ(restarted.GetOwnThemeCount(), 2);
}

TEST_F(ThemeTest, OwnedThemesAreNotListedTwice) {
    m_manager.Load();
    m_manager.GetTheme("Theme_B");
    m_manager.GetTheme("Theme_B");
    m_manager.GetTheme("Theme_A");
    // Taking Theme_B again adds nothing, and taking the default leaves the list alone, so one
    // entry remains while the count, which includes the default, is 2.
    EXPECT_EQ(m_manager.m_ThemeOwn.Own, (std::vector<std::string>{"Theme_B"}));
    EXPECT_EQ(m_manager.GetOwnThemeCount(), 2);

    // A saved list that names the default still counts it once.
    GameData::SetThemeData(R"({"Own":["Theme_A","Theme_C"]})");
    m_manager.Load();
    EXPECT_EQ(m_manager.GetOwnThemeCount(), 2);
}

TEST_F(ThemeTest, ProgressIsKeptAsLoaded) {
    GameData::SetThemeData(R"({"ProgressIndex":2,"ProgressValue":40,"Own":[]})");
    m_manager.Load();
    // The getter adds one to the stored 2, but the save further down writes 2 again; writing the
    // getter's value back would advance the progress on each save.
    EXPECT_EQ(m_manager.CurrentProgressIndex(), 3);
    EXPECT_EQ(m_manager.CurrentProgressValue(), 40);
    m_manager.GetTheme("Theme_B");
    EXPECT_EQ(GameData::GetThemeData(), R"({"ProgressIndex":2,"ProgressValue":40,"Own":["Theme_B"]})");
}

// The comparison is by exact text, so member order, the absence of spaces and the escaping are all
// part of the format. The last key holds quotes, a backslash and a line break, which must survive
// the round trip.
TEST(ThemeOwnFormat, WritesAndReadsTheExactSavedText) {
    ThemeOwn own;
    EXPECT_EQ(own.ToJson(), R"({"ProgressIndex":0,"ProgressValue":0,"Own":[]})");
    own.ProgressIndex = 3;
    own.ProgressValue = -7;
    own.Own = {"Theme_05", "Theme_01", "odd \"key\"\\\n"};
    const std::string text = own.ToJson();
    EXPECT_EQ(text, R"({"ProgressIndex":3,"ProgressValue":-7,"Own":["Theme_05","Theme_01","odd \"key\"\\\n"]})");
    EXPECT_EQ(ThemeOwn::FromJson(text), own);
}

TEST(ThemeOwnFormat, ReadsSavedTexts) {
    using Keys = std::vector<std::string>;
    struct Case {
        const char* text;
        std::optional<ThemeOwn> record;  ///< nullopt: unreadable
    };
    // Blank text, absent members and nulls give the defaults, and unknown members are ignored. A
    // value of the wrong type makes the whole record unreadable instead of being converted: "2" in
    // quotes and 2.5 are refused, as is 4294967296, which is 2^32 and does not fit a 32-bit int.
    // Text cut off before its closing brackets is refused as well.
    const Case cases[] = {
        {"", ThemeOwn{}},
        {"  ", ThemeOwn{}},
        {"{}", ThemeOwn{}},
        {R"({"Own":null,"ProgressIndex":null})", ThemeOwn{}},
        {R"({ "Own" : [ "B" ], "ProgressValue" : 5 })", ThemeOwn{0, 5, Keys{"B"}}},
        // A member named twice keeps its last value; a key listed twice is kept once.
        {R"({"ProgressIndex":1,"ProgressIndex":4,"Own":["B","C","B"]})", ThemeOwn{4, 0, Keys{"B", "C"}}},
        {R"({"ProgressIndex":0,"ProgressValue":0,"Own":[],"Extra":{}})", ThemeOwn{}},
        {"garbage", std::nullopt},
        {"[1]", std::nullopt},
        {R"({"ProgressIndex":"2"})", std::nullopt},
        {R"({"ProgressIndex":2.5})", std::nullopt},
        {R"({"ProgressValue":4294967296})", std::nullopt},
        {R"({"Own":"B"})", std::nullopt},
        {R"({"Own":[1]})", std::nullopt},
        {R"({"ProgressIndex":0,"Own":["B")", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ThemeOwn::FromJson(c.text), c.record);
    }
}

TEST_F(ThemeTest, UnreadableThemeDataIsKeptAsideAndTheGameGoesOn) {
    // The closing brackets are missing, as in a save that was cut short. Theme_B can still be seen
    // in the text, yet the record is not partly recovered.
    const std::string damaged = R"({"ProgressIndex":1,"Own":["Theme_B")";
    GameData::SetThemeData(damaged);
    m_manager.Load();
    EXPECT_EQ(m_manager.m_ThemeOwn, ThemeOwn{});
    EXPECT_EQ(PlayerPrefs::GetString(ThemeOwn::KEY_UNREADABLE), damaged);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find(ThemeOwn::KEY_UNREADABLE), std::string::npos) << m_log[0];

    // This save replaces the damaged text under the normal key, so the copy set aside is then the
    // only one left and must not be touched.
    m_manager.GetTheme("Theme_C");
    EXPECT_EQ(GameData::GetThemeData(), R"({"ProgressIndex":0,"ProgressValue":0,"Own":["Theme_C"]})");
    EXPECT_EQ(PlayerPrefs::GetString(ThemeOwn::KEY_UNREADABLE), damaged);
}

TEST(ThemeCatalogue, ReaderRejectsCataloguesThatCannotWork) {
    // Pairs a catalogue with a fragment its error must contain: a repeated key, a default that is
    // not listed, no default, a theme without a key, and a colour that cannot be read. Only the
    // fragment is compared, so the rest of the message may change.
    const std::tuple<const char*, const char*> cases[] = {
        {R"({"DefaultTheme":"A","themes":[{"Key":"A"},{"Key":"A"}]})", "used twice"},
        {R"({"DefaultTheme":"B","themes":[{"Key":"A"}]})", "'B'"},
        {R"({"themes":[{"Key":"A"}]})", "default theme"},
        {R"({"DefaultTheme":"A","themes":[{"Icon":"x"}]})", "key"},
        {R"({"DefaultTheme":"A","themes":[{"Key":"A","BackgroundColor":"pink"}]})", "colour"},
    };
    const std::string previousRoot = Resources::root();
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        // A new folder per case, together with the unload below, makes the load read this case's
        // text and not the previous one.
        tw::test::TemporaryFolder folder;
        folder.Write("Theme Setting.json", text);
        Resources::UnloadAll();
        Resources::SetRoot(folder.path());
        const Result<const ThemeSetting*> loaded = Resources::TryLoadConfig<ThemeSetting>("Theme Setting");
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(error), std::string::npos) << loaded.error();
    }
    Resources::UnloadAll();
    Resources::SetRoot(previousRoot);
}

TEST(ThemeCatalogue, ShippedCatalogueHasTheRequiredContent) {
    const std::string previousRoot = Resources::root();
    Resources::UnloadAll();
    // The shipped assets are found through a path defined by the build, not through the working
    // directory.
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    const Result<const ThemeSetting*> loaded = Resources::TryLoadConfig<ThemeSetting>(ThemeSetting::kResourceName);
    ASSERT_TRUE(loaded) << loaded.error();
    // The first star opens the Result and the second follows the pointer inside it. The reference
    // is used only before the UnloadAll() at the end.
    const ThemeSetting& setting = **loaded;

    EXPECT_GE(setting.themes.size(), 8u);
    EXPECT_LE(setting.themes.size(), 10u);
    // Sets drop duplicates, so a set as large as the theme list proves that no two themes share
    // that key, icon or colour.
    std::set<std::string> keys;
    std::set<std::string> icons;
    std::set<std::tuple<int, int, int>> colours;
    for (const ThemeConfig& theme : setting.themes) {
        keys.insert(theme.Key);
        icons.insert(theme.Icon);
        EXPECT_EQ(theme.Icon, "Themes/Icons/" + theme.Key);
        // Adding 0.5 before the cast rounds to the nearest step: 0.3098 * 255 is just under 79 and
        // would otherwise be cut to 78.
        colours.emplace(static_cast<int>(theme.BackgroundColor.r * 255.0f + 0.5f),
                        static_cast<int>(theme.BackgroundColor.g * 255.0f + 0.5f),
                        static_cast<int>(theme.BackgroundColor.b * 255.0f + 0.5f));
    }
    EXPECT_EQ(keys.size(), setting.themes.size());
    EXPECT_EQ(icons.size(), setting.themes.size());
    EXPECT_EQ(colours.size(), setting.themes.size());
    // The default is the warm pink of the levels' own default colour, first on the screen.
    EXPECT_EQ(setting.themes.front().Key, setting.DefaultTheme.Key);
    // This finds the colour somewhere in the catalogue; the two checks after it tie its green and
    // blue to the default theme, as 79/255 is about 0.3098 and 155/255 about 0.6078.
    EXPECT_EQ(colours.count({255, 79, 155}), 1u);
    EXPECT_NEAR(setting.DefaultTheme.BackgroundColor.g, 0.3098f, 0.001f);
    EXPECT_NEAR(setting.DefaultTheme.BackgroundColor.b, 0.6078f, 0.001f);

    Resources::UnloadAll();
    Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace tw::game
