/*
 * Exercises translated texts from the catalogue lookup up to labels and pictures on instantiated
 * templates. The fixture loads a small catalogue from the test data and keeps its own copy along
 * with the errors logged during the load. The current language is process-wide state: tests set it
 * through Language(), lookups read it from there, and TearDown puts it back. Later tests cover a
 * single config's reading and writing, a template that names a lost text, and a setting without an
 * asset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/localization/LocalizationRegistration.h"
#include "game/localization/LocalizationSetting.h"
#include "game/localization/LocalizatoinConfig.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "tests/support/ResetGame.h"
#include "tests/unit/localization/LoggedErrors.h"

namespace tw::game {
namespace {

using test::LoggedErrors;

// Returns a reference into the shared setting, so an assignment switches the language for every
// later lookup in the process, not just for one test.
SystemLanguage& Language() { return SettingReader<SettingAsset>::Asset().Language; }

/// The catalogue of tests/unit/localization/data: "2001" twice (the "Older" one
/// last), "3001" with an empty Chinese text, "3003", and "4040", which has no asset.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static initialiser runs once per process, so the components are registered a single
        // time however many tests use the fixture.
        static const bool registered = (RegisterUiComponents(), RegisterLocalizationComponents(), true);
        (void)registered;
        // The first reads of the process-wide assets come from the game's own folder.
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        // Must come before the switch to the test data, since this read may be the one that loads
        // the setting.
        m_language = Language();
        Resources::SetRoot(TW_TEST_DATA_DIR);
        // Drops what was loaded under the previous root, so that the catalogue is read from the
        // test data.
        Resources::UnloadAll();
        LoggedErrors errors;
        Result<const LocalizationSetting*> loaded =
            Resources::TryLoadConfig<LocalizationSetting>("Localization Setting");
        ASSERT_TRUE(loaded) << loaded.error();
        // The copy keeps the tests independent of the shared resource. The logged lines are kept
        // too, because the collector ends with SetUp.
        m_catalogue = **loaded;
        m_loadErrors = errors.lines();
    }
    void TearDown() override {
        Language() = m_language;
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        Resources::UnloadAll();
    }

    test::FreshGameState m_fresh;
    SystemLanguage m_language = SystemLanguage::English;
    LocalizationSetting m_catalogue;
    std::vector<std::string> m_loadErrors;
};

TEST_F(LocalizationTest, TextsAndPicturesFollowTheChineseFamily) {
    struct Case {
        SystemLanguage language;
        const char* text;
        const char* caption;
        const char* picture;
        Vector2 pictureSize;
    };
    // The three Chinese variants share one text and one picture. Japanese has no field of its own
    // and gets the English ones.
    const Case cases[] = {
        {SystemLanguage::ChineseSimplified, "商店", "关卡", "UI/Tall", {2, 5}},
        {SystemLanguage::ChineseTraditional, "商店", "关卡", "UI/Tall", {2, 5}},
        {SystemLanguage::Chinese, "商店", "关卡", "UI/Tall", {2, 5}},
        {SystemLanguage::Japanese, "Shop", "Level", "UI/Wide", {6, 2}},
        {SystemLanguage::English, "Shop", "Level", "UI/Wide", {6, 2}},
    };
    const Template* caption = Resources::LoadTemplate("UI/Caption");
    ASSERT_NE(caption, nullptr);
    for (const Case& c : cases) {
        const std::string where(LanguageName(c.language));
        Language() = c.language;
        EXPECT_EQ(m_catalogue.GetString("3003"), c.text) << where;

        // A new runtime for each language, so the caption is created under the language just set
        // and nothing remains from the case before.
        Runtime runtime;
        GameObject& made = runtime.world().Instantiate(caption->root());
        // Checked before any frame has run: the text must be right at creation, with no flash of
        // another one. The badge is looked at after one frame.
        EXPECT_EQ(made.GetComponent<Text>()->text(), c.caption) << where << ": shown once it is created";
        runtime.Frame(1.0 / 60.0);
        const GameObject& badge = made.transform().Find("Badge")->gameObject();
        EXPECT_EQ(badge.GetComponent<Image>()->picture(), c.picture) << where;
        EXPECT_EQ(badge.GetComponent<RectTransform>()->sizeDelta(), c.pictureSize) << where;
    }
}

TEST_F(LocalizationTest, AnIdWithoutTextShowsItselfAndLogsOneLine) {
    LoggedErrors errors;
    EXPECT_EQ(m_catalogue.GetString("9999"), "9999");
    // The id itself is the visible fallback, and one lookup may log only one line.
    EXPECT_EQ(errors.lines(), std::vector<std::string>{"Error-Localization Lost: : 9999"});
}

TEST_F(LocalizationTest, AnEmptyChineseTextStaysEmpty) {
    Language() = SystemLanguage::ChineseSimplified;
    // An empty text counts as a translation: it falls back neither to the English text nor to the
    // id.
    EXPECT_EQ(m_catalogue.GetString("3001"), "");
    Language() = SystemLanguage::English;
    EXPECT_EQ(m_catalogue.GetString("3001"), "Play");
}

TEST_F(LocalizationTest, TheLaterAssetOfOneNameWinsAndALostAssetIsSkipped) {
    EXPECT_EQ(m_catalogue.GetString("2001"), "Stage");
    // The list keeps both assets named 2001 besides 3001 and 3003, which makes 4, while the lookup
    // by name has room for one of each, which makes 3. The lost 4040 is in neither and accounts
    // for the single logged error.
    EXPECT_EQ(m_catalogue.Configs().size(), 4u);
    EXPECT_EQ(m_catalogue.Dic_Config().size(), 3u);
    ASSERT_EQ(m_loadErrors.size(), 1u);
    EXPECT_NE(m_loadErrors[0].find("Localization/4040"), std::string::npos) << m_loadErrors[0];
}

TEST_F(LocalizationTest, ConfigsAreFoundByEitherText) {
    const LocalizatoinConfig* byChinese = m_catalogue.GetConfig("关卡");
    ASSERT_NE(byChinese, nullptr);
    EXPECT_EQ(byChinese->English, "Level");
    const LocalizatoinConfig* byEnglish = m_catalogue.GetConfig("Stage");
    ASSERT_NE(byEnglish, nullptr);
    // Finding "Stage" under the name 2001 shows that the search by text also reaches the later of
    // the two assets.
    EXPECT_EQ(byEnglish->name(), "2001");
    EXPECT_EQ(m_catalogue.GetConfig("Nothing"), nullptr);
}

TEST_F(LocalizationTest, ALanguageWithoutAFieldReadsAndWritesNothingButEnglish) {
    LocalizatoinConfig config;
    config.English = "Hello";
    config.Chinese = "你好";
    EXPECT_EQ(config.GetTranslation(SystemLanguage::Japanese), "Hello");
    EXPECT_EQ(config.GetTranslation(SystemLanguage::Chinese), "你好");
    // Reading Japanese gives the English text, but writing must not follow the same fallback, or a
    // Japanese text would overwrite the English one.
    config.SetTranslation(SystemLanguage::Japanese, "こんにちは");
    EXPECT_EQ(config.English, "Hello") << "a language without a field stores nothing";
    config.SetTranslation(SystemLanguage::Chinese, "您好");
    EXPECT_EQ(config.Chinese, "您好");
    Language() = SystemLanguage::ChineseTraditional;
    // The conversion to a string goes by the current language, and Traditional Chinese reads the
    // Chinese field.
    const std::string shown = config;
    EXPECT_EQ(shown, "您好");
}

// Exists only for the compile-time check below, in which both of its fields claim English.
struct TwoEnglishFields : LocalizationObject<std::string> {
    std::string First;
    std::string Second;
};
// Evaluated by the compiler, so two fields marked with one language stop the build and need no run
// to be found. The second assertion holds the real config to the same rule.
static_assert(MarksOneLanguageTwice(std::array{
    MarkedField<TwoEnglishFields, std::string>{{SystemLanguage::English}, &TwoEnglishFields::First},
    MarkedField<TwoEnglishFields, std::string>{{SystemLanguage::English}, &TwoEnglishFields::Second}}));
static_assert(!MarksOneLanguageTwice(LocalizatoinConfig::LocalizationFields()));

TEST_F(LocalizationTest, ATemplateNamingALostTextFailsWhereItNamesIt) {
    Result<const Template*> loaded = Resources::TryLoadTemplate("UI/LostCaption");
    ASSERT_FALSE(loaded);
    // The error must name both the property in the template and the missing asset, so that either
    // end can be corrected.
    EXPECT_NE(loaded.error().find("m_Localization"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("Localization/4040"), std::string::npos) << loaded.error();
}

// A setting whose asset does not exist in the test data. The 7 differs from a zeroed value, so
// reading it back proves that the defaults were used.
struct AbsentSetting {
    static constexpr std::string_view kResourceName = "Absent Setting";
    int value = 7;
    void Read(const PropertyReader&) {}
};

TEST_F(LocalizationTest, AMissingSettingIsReportedOnceAndReadsItsDefaults) {
    LoggedErrors errors;
    // Read twice on purpose: both reads must give the default, but only the first may log. No
    // other test here reads this type, so its one report falls within this test.
    EXPECT_EQ(SettingReader<AbsentSetting>::Asset().value, 7);
    EXPECT_EQ(SettingReader<AbsentSetting>::Asset().value, 7);
    EXPECT_EQ(errors.lines(), std::vector<std::string>{"Resources 资源目录中无法找到 配置文件 -> Absent Setting"});
}

}  // namespace
}  // namespace tw::game
