/*
 * Opens the main menu over chosen saved data and checks what it shows and which window it makes
 * way for. The hand-over tests set progress, login state and keys first, open the menu, and read
 * the result from OpenNames(). A hand-over leaves one name there, while the network notice opens
 * on top of the menu and leaves two. The badge and consent tests keep one menu open instead, and
 * call the check again after each change of data.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/QXUtils.h"
#include "game/progress/GameData.h"
#include "game/ui/PlayerInfoItem.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

using Menu = ScreensTestScene;

TEST_F(Menu, FreshInstallationShowsTheLogoAndTheCounterWithTheThemeButtonPutAway) {
    UIMainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(UIMainMenu::Instance, menu);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(Shown(menu->Im_Logo.component()));
    EXPECT_FALSE(Shown(menu->Label_Level.component()));
    EXPECT_FALSE(Shown(menu->Btn_GDPRWarning.component()));
    EXPECT_FALSE(Shown(menu->Btn_Theme.component()));
    EXPECT_FALSE(menu->Root_LevelIndex->activeSelf());
    const auto* skinRect = menu->Btn_Skin->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(skinRect->anchoredPosition(), (Vector2{64.0f, -200.0f}));
    ASSERT_EQ(menu->Root_PlayerInfo->transform().childCount(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Menu, AfterTheFirstLevelStartedTheCaptionNamesTheLevel) {
    GameData::SetLevelIndex(11);
    // Without this, index 11 would hand over to the daily login and there would be no menu to look
    // at.
    GameData::SetLoginAwardGet(true);
    // Static, so it has to be off before the menu opens; the fixture switches it on for each test
    // and restores it afterwards.
    UIMainMenu::IsShowLogo = false;
    UIMainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(menu->Im_Logo.component()));
    ASSERT_TRUE(Shown(menu->Label_Level.component()));
    EXPECT_EQ(menu->Label_Level->text(), "Level 12");
}

struct HandOverCase {
    int levelIndex;
    bool loginAwardCollected;
    int keys;
    const char* opened;
};

// The login comes first, but needs an uncollected award and level index 5 or more; then three keys
// lead to the key chest; otherwise the menu stays. So {5, false, 3} gives Login, {4, false, 3}
// falls through to Key, and two keys are too few.
TEST_F(Menu, FirstRunHandsOverToTheDailyLoginOrTheKeyChest) {
    const HandOverCase cases[] = {
        {5, false, 0, "Login"}, {5, false, 3, "Login"},   {4, false, 3, "Key"},
        {5, true, 3, "Key"},    {5, true, 2, "MainMenu"}, {4, false, 0, "MainMenu"},
    };
    UseStandInWindows();
    Start();
    for (const HandOverCase& each : cases) {
        PlayerPrefs::DeleteAll();
        GameData::SetLevelIndex(each.levelIndex);
        GameData::SetLoginAwardGet(each.loginAwardCollected);
        GameData::SetOwnKey(each.keys);
        OpenMenu();
        Frames(1);
        EXPECT_EQ(OpenNames(), std::vector<std::string>{each.opened})
            << "level index " << each.levelIndex << ", keys " << each.keys;
        // Closing Login the usual way would bring the menu back into the next row, so the
        // follow-up windows are dropped as well.
        CloseEverything();
    }
}

TEST_F(Menu, EveryReturnWhileTheLoginAwardIsUncollectedHandsOverAgain) {
    UseStandInWindows();
    GameData::SetLevelIndex(7);
    OpenMenu();
    Frames(1);
    ASSERT_EQ(OpenNames(), std::vector<std::string>{"Login"});
    UIManager::Instance->GetOpenWindow(EUIName::Login)->Close();
    // Closing Login reopens the menu, which finds the award still uncollected; two frames cover
    // its return and the new hand-over.
    Frames(2);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Login"});

    // Set while Login is still open, so the returning menu already finds the award collected.
    GameData::SetLoginAwardGet(true);
    UIManager::Instance->GetOpenWindow(EUIName::Login)->Close();
    Frames(2);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
}

TEST_F(Menu, AFullRowOfKeysHandsOverToTheKeyChest) {
    GameData::SetLevelIndex(5);
    GameData::SetLoginAwardGet(true);
    GameData::SetOwnKey(3);
    OpenMenu();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Key"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

struct NetworkCase {
    int levelIndex;
    bool online;
    bool noticeOpens;
};

TEST_F(Menu, NetworkNoticeOpensOverTheMenuFromLevelIndexFiveWhenOffline) {
    const NetworkCase cases[] = {{5, false, true}, {4, false, false}, {9, true, false}, {0, false, false}};
    UseStandInWindows();
    Start();
    for (const NetworkCase& each : cases) {
        PlayerPrefs::DeleteAll();
        GameData::SetLevelIndex(each.levelIndex);
        // An uncollected award would replace the menu with Login at index 5 and hide what the row
        // is testing.
        GameData::SetLoginAwardGet(true);
        QXUtils::SetForcedOffline(!each.online);
        OpenMenu();
        const std::vector<std::string> expected = each.noticeOpens ? std::vector<std::string>{"MainMenu", "NetWarning"}
                                                                   : std::vector<std::string>{"MainMenu"};
        EXPECT_EQ(OpenNames(), expected) << "level index " << each.levelIndex << ", online " << each.online;
        CloseEverything();
    }
}

struct SkinBadgeCase {
    int coins;
    std::vector<std::string> owned;
    bool badge;
};

// Both prices are tried from either side: 299 is one short of 300, and with both 300 skins owned
// 349 is one short of the next price. Owning Skin_01 alone changes nothing, as Skin_02 still costs
// 300.
TEST_F(Menu, SkinBadgeShowsWhenAnUnownedDiamondSkinIsAffordable) {
    // The cheapest diamond skins of the catalogue cost 300 (Skin_01 and Skin_02), the next 350.
    const SkinBadgeCase cases[] = {
        {300, {}, true},
        {299, {}, false},
        {300, {"Skin_01"}, true},
        {349, {"Skin_01", "Skin_02"}, false},
        {350, {"Skin_01", "Skin_02"}, true},
    };
    UIMainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (const SkinBadgeCase& each : cases) {
        GameData::SetCoin(each.coins, std::nullopt, false);
        // Cleared for each row, or skins added for an earlier one would still count as owned.
        SkinManager::Instance->m_SkinOwn = {};
        for (const std::string& key : each.owned)
            SkinManager::Instance->AddSkin(ESkinLimitType::Own, key, 0, ESkinUnlockTypeBM::None, 0);
        menu->CheckSkinCanBuy();
        EXPECT_EQ(Shown(menu->Im_SkinHint.component()), each.badge) << each.coins << " diamonds";
    }
}

TEST_F(Menu, ThemeBadgeShowsForAnUnownedThemeWithinTheProgress) {
    UIMainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // A reference into the manager, so raising ProgressIndex below changes what the menu's check
    // reads.
    ThemeOwn& own = ThemeManager::Instance->m_ThemeOwn;
    // Theme_00 is the default and owned by everyone.
    own.ProgressIndex = 0;
    menu->CheckThemeCanGet();
    EXPECT_FALSE(Shown(menu->Im_ThemeHint.component()));
    own.ProgressIndex = 1;
    menu->CheckThemeCanGet();
    EXPECT_TRUE(Shown(menu->Im_ThemeHint.component()));
    // GetTheme adds the theme to the owned ones, which leaves nothing within progress 1 to hint
    // at.
    ThemeManager::Instance->GetTheme("Theme_01");
    menu->CheckThemeCanGet();
    EXPECT_FALSE(Shown(menu->Im_ThemeHint.component()));
}

// The button needs a region user and at least one refusal, so a user outside the region with both
// refused still sees none.
TEST_F(Menu, ConsentButtonOnlyForARegionUserWhoRefusedSomething) {
    struct Case {
        int euUser;
        bool ads;
        bool analytics;
        bool shown;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, true, true, false}, {1, false, true, true}, {1, true, false, true}};
    UIMainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (const Case& each : cases) {
        GameData::SetGDPR_EUUser(each.euUser);
        GameData::SetGDPR_ADS(each.ads);
        GameData::SetGDPR_Analytics(each.analytics);
        menu->CheckGDPRWarning();
        EXPECT_EQ(Shown(menu->Btn_GDPRWarning.component()), each.shown);
    }
}

TEST_F(Menu, ConsentButtonOutsideTheRegionChangesNothing) {
    UseStandInWindows();
    UIMainMenu* menu = OpenMenu();
    menu->ButtonEvent_GDPRWarming();
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});

    GameData::SetGDPR_EUUser(1);
    menu->ButtonEvent_GDPRWarming();
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GDPR"});
}

TEST_F(Menu, ScreenButtonsOpenTheirWindowsWhichBringTheMenuBack) {
    UseStandInWindows();
    UIMainMenu* menu = OpenMenu();
    menu->ButtonEvent_Setting();
    Frames(1);
    ASSERT_EQ(OpenNames(), std::vector<std::string>{"Setting"});
    UIManager::Instance->GetOpenWindow(EUIName::Setting)->Close();
    Frames(2);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});

    // The menu that came back may be a new object, so it is reached through Instance and not
    // through `menu`.
    UIMainMenu::Instance->ButtonEvent_Skin();
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Skin"});
}

#ifndef TW_DEVELOPER_TOOLS
// Builds without the developer tools must lack both the handler that clears the data and the
// MenuDeveloperTools object under the menu.
TEST_F(Menu, PlayerBuildsHaveNoDataWipe) {
    UIMainMenu* menu = OpenMenu();
    EXPECT_FALSE(menu->FindHandler("ButtonEvent_GM_ClearData"));
    EXPECT_EQ(menu->gameObject().transform().Find("MenuDeveloperTools"), nullptr);
}
#endif

}  // namespace
}  // namespace tw::game::test
