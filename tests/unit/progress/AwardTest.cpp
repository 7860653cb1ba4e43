/*
 * Checks the award configuration from two sides: the shipped assets must be complete and agree
 * with the skin catalogue, and small configurations written by the tests must load or be refused
 * with a useful message. The fixture points the process-wide Resources root at the shipped assets
 * and collects error messages from the log. LoadWritten moves the root to a temporary folder with
 * a tiny catalogue and the given awards. TearDown undoes all of this, since the log sink and the
 * resource root outlive a single test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/SkinSetting.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

class AwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures the fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level == "error") m_errors.emplace_back(message);
        });
        // Drops what was loaded under the previous root before the root changes.
        Resources::UnloadAll();
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoot("assets");
        Log::SetSink(nullptr);
        std::error_code ignored;
        // The folder name is empty unless LoadWritten ran, and there is nothing to remove then.
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }

    /// A catalogue of two skins and the given award lists, in a folder of their own.
    Result<const AwardSetting*> LoadWritten(const std::string& awards) {
        // The process id keeps test processes that run in parallel apart. Repeated calls within
        // one test share the folder and overwrite its files.
        m_folder = std::filesystem::temp_directory_path() / ("tw-award-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(m_folder / "Skin Setting.json") << R"({"DefaultSkin": "Plain", "pages": [{"pageType": "Buy",
            "skins": [{"Key": "Plain", "ShopType": "Free", "Icon": "Skins/Icons/Plain"},
                      {"Key": "Stripes", "ShopType": "Coin", "Price": 100, "Icon": "Skins/Icons/Stripes"}]}]})";
        std::ofstream(m_folder / "Award Setting.json") << awards;
        // The files were just rewritten, so anything loaded by an earlier call has to go before
        // the new load.
        Resources::UnloadAll();
        Resources::SetRoot(m_folder.string());
        return Resources::TryLoadConfig<AwardSetting>(AwardSetting::kResourceName);
    }

    tw::test::FreshGameState m_freshState;
    std::vector<std::string> m_errors;
    std::filesystem::path m_folder;
};

TEST_F(AwardTest, ShippedListsAreCompleteAndNameRealSkins) {
    const AwardSetting& setting = AwardSetting::Instance();
    // Instance returns a plain reference, so a failed load is noticed through the error messages
    // collected by the sink.
    ASSERT_TRUE(m_errors.empty()) << m_errors.front();
    // These are lower bounds, so the coin lists may grow, while the login list must have exactly
    // seven days.
    EXPECT_GE(setting.Turntable_Coin.size(), 6u);
    EXPECT_GE(setting.Key_Coin.size(), 9u);
    EXPECT_FALSE(setting.Turntable_Skin.empty());
    EXPECT_FALSE(setting.Key_Skin.empty());
    ASSERT_EQ(setting.LoginAward.size(), 7u);

    int chestDays = 0;
    int skinDays = 0;
    for (const AwardConfig& award : setting.LoginAward) {
        // Each comparison or flag adds 0 or 1, so the sums count the days of each kind.
        chestDays += award.IsChestAward;
        skinDays += award.AwardType == EAwarType::Skin;
    }
    EXPECT_EQ(chestDays, 1);
    EXPECT_EQ(skinDays, 1);
    EXPECT_EQ(setting.LoginSkinReplace.AwardType, EAwarType::Coin);

    const SkinSetting& skins = SkinSetting::Instance();
    // Gathers pointers into the loaded setting, so one loop can check the single replacement award
    // together with the five lists.
    std::vector<const AwardConfig*> all = {&setting.LoginSkinReplace};
    for (const auto* list : {&setting.Turntable_Coin, &setting.Turntable_Skin, &setting.LoginAward, &setting.Key_Coin,
                             &setting.Key_Skin}) {
        for (const AwardConfig& award : *list) all.push_back(&award);
    }
    for (const AwardConfig* award : all) {
        if (award->AwardType == EAwarType::Skin) {
            const SkinConfig* skin = skins.GetSkinData(award->Skin.Key);
            ASSERT_NE(skin, nullptr) << award->Skin.Key;
            EXPECT_EQ(award->Skin.Icon, skin->Icon) << "the award carries the catalogue's entry";
        } else {
            EXPECT_GT(award->Value, 0);
            // rfind with position 0 can only match at the start, which makes this a prefix test.
            EXPECT_EQ(award->Icon.rfind("Awards/Icons/", 0), 0u) << award->Icon;
        }
    }
    // The key chest's skins are the ones its page offers.
    for (const AwardConfig& award : setting.Key_Skin) EXPECT_EQ(award.Skin.ShopType, ESkinType::Key) << award.Skin.Key;
}

// Each text breaks a single rule. The written catalogue knows only "Plain" and "Stripes", so
// "Dots" is an unknown skin while "Stripes" is a real one used in the wrong place.
TEST_F(AwardTest, FaultyListsAreRefusedWithTheirPlace) {
    struct Case {
        const char* awards;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"Key_Skin": [{"AwardType": "Skin", "Skin": "Dots"}]})", "no skin of \"Skin Setting\" has the key 'Dots'"},
        {R"({"Key_Skin": [{"AwardType": "Skin"}]})", "a Skin award needs the key"},
        {R"({"Key_Coin": [{"AwardType": "Coin", "Weight": -1, "Value": 5}]})", "a weight cannot be negative"},
        {R"({"Key_Coin": [{"AwardType": "Coin", "Value": 5, "Skin": "Stripes"}]})", "only a Skin award names a skin"},
        {R"({"Turntable_Skin": [{"AwardType": "Coin", "Value": 5}]})", "must be a Skin award"},
        {R"({"Turntable_Coin": [{"AwardType": "Skin", "Skin": "Stripes"}]})", "must be a Coin award"},
        {R"({"LoginSkinReplace": {"AwardType": "Skin", "Skin": "Stripes"}})", "must be a Coin award"},
        {R"({"Key_Coin": [{"AwardType": "Gem", "Value": 5}]})", "Gem"},
    };
    for (const Case& each : cases) {
        const Result<const AwardSetting*> loaded = LoadWritten(each.awards);
        ASSERT_FALSE(loaded) << each.awards;
        // Only a part of the message is compared, so its wording can change around that part, but
        // it must also name the file at fault.
        EXPECT_NE(loaded.error().find(each.expected), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find("Award Setting.json"), std::string::npos) << loaded.error();
    }

    // Loaded after eight refusals in the same process, which shows that a refused file does not
    // block a later valid one.
    const Result<const AwardSetting*> good = LoadWritten(
        R"({"Key_Skin": [{"AwardType": "Skin", "Weight": 3, "Skin": "Stripes"}],
            "LoginAward": [{"AwardType": "Coin", "Value": 100, "Icon": "Awards/Icons/Chest", "IsChestAward": true}]})");
    ASSERT_TRUE(good) << good.error();
    // The award text gives no price; 100 comes from the catalogue entry of "Stripes".
    EXPECT_EQ((*good)->Key_Skin[0].Skin.Price, 100);
    EXPECT_EQ((*good)->Key_Skin[0].Weight, 3);
    EXPECT_TRUE((*good)->LoginAward[0].IsChestAward);
    // A list left out of the file loads as empty instead of being refused.
    EXPECT_TRUE((*good)->Turntable_Coin.empty());
}

}  // namespace
}  // namespace tw::game
