/*
 * Checks what a theme tile shows and does in its different states: in use, owned, reached by
 * progress and offered for a video, still progressing, or locked. Tests that need a certain state
 * call Start, set ProgressIndex or grant a theme in ThemeManager, and then open the window, which
 * builds its tiles from that record. The window's current tile and picture are compared with the
 * theme saved in GameData. For videos the fake platform's events stand in for the player watching
 * to the end or leaving early.
 */
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/progress/GameData.h"
#include "game/progress/ThemeManager.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/ThemeItem.h"
#include "game/screens/UITheme.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

class Theme : public ScreensTestScene {
protected:
    Theme() { runtime.world().CreateObject("Adverts").AddComponent<AdsManager>(); }

    // Calls Start even when the test has already done so. Tests rely on the repeated call leaving
    // their changes to ThemeManager in place.
    UITheme* OpenTheme() {
        UITheme* theme = Start().OpenWindow<UITheme>(EUIName::Theme);
        Frames(1);
        return theme;
    }
    // Follows the order of the grid's children, so index 0 is the default theme and index 2 is
    // Theme_02. Children without a ThemeItem are skipped and do not shift the numbering.
    std::vector<ThemeItem*> Tiles(const UITheme& theme) const {
        std::vector<ThemeItem*> tiles;
        for (Transform* child : theme.Root_Grid->transform().children())
            if (auto* tile = child->gameObject().GetComponent<ThemeItem>()) tiles.push_back(tile);
        return tiles;
    }
    static bool ShowsProgress(const ThemeItem& tile) {
        // The bar is switched through the parent that holds it, so the fill image's own active
        // flag would say nothing.
        return tile.Im_Progess->gameObject().transform().parent()->gameObject().activeSelf();
    }
    // Plays a video to its end. The frame before it lets the request go out, and the reward is
    // recorded before the close so that it counts as earned when the close is handled.
    void WatchVideo(const char* placement) {
        Frames(1);
        bridge.platform.RaiseRewardVideoStarted(placement, true);
        bridge.platform.earnedRewards.insert(placement);
        bridge.platform.RaiseRewardVideoClosed(placement, true);
        Frames(1);
    }
};

TEST_F(Theme, FreshInstallationTicksTheDefaultOffersNothingYetAndLocksTheRest) {
    UITheme* theme = OpenTheme();
    ASSERT_NE(theme, nullptr);
    const std::vector<ThemeItem*> tiles = Tiles(*theme);
    ASSERT_GE(tiles.size(), 3u);
    // Theme_00 is the default: owned, in use, and nothing else on its tile.
    EXPECT_TRUE(tiles[0]->IsUse());
    EXPECT_TRUE(Shown(tiles[0]->Im_Tick.Get()));
    EXPECT_FALSE(ShowsProgress(*tiles[0]));
    EXPECT_FALSE(Shown(tiles[0]->Im_Video.Get()));
    EXPECT_EQ(theme->m_CurrentItem.Get(), tiles[0]);
    EXPECT_EQ(theme->Im_CurrentTheme->picture(), tiles[0]->m_Config.Icon);

    // The second tile is the one being worked towards, so it shows a percentage and no lock; the
    // tiles after it show the lock.
    EXPECT_TRUE(ShowsProgress(*tiles[1]));
    EXPECT_EQ(tiles[1]->Label_Progress->text(), "0%");
    EXPECT_FALSE(Shown(tiles[1]->Im_Unlock.Get()));
    for (std::size_t index = 2; index < tiles.size(); ++index) {
        EXPECT_TRUE(Shown(tiles[index]->Im_Unlock.Get())) << index;
        EXPECT_FALSE(tiles[index]->IsUse()) << index;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Theme, TapsOnTilesThatAreNotOwnedOrAlreadyInUseChangeNothing) {
    Start();
    // With progress at 1 the second theme is reached but not yet owned, so its tile offers a video
    // in place of the progress bar.
    ThemeManager::Instance->m_ThemeOwn.ProgressIndex = 1;
    UITheme* theme = OpenTheme();
    ASSERT_NE(theme, nullptr);
    const std::vector<ThemeItem*> tiles = Tiles(*theme);
    ASSERT_GE(tiles.size(), 4u);
    EXPECT_TRUE(Shown(tiles[1]->Im_Video.Get())) << "reached by progress";
    EXPECT_FALSE(ShowsProgress(*tiles[1]));
    // Takes one tile in use, one offered for a video and two that are not owned. Each must leave
    // both the saved theme and the window's current tile alone.
    for (ThemeItem* tile : {tiles[0], tiles[1], tiles[2], tiles[3]}) {
        tile->ButtonEvent_Click();
        EXPECT_EQ(GameData::GetThemeUse(), "Theme_00") << tile->Index;
        EXPECT_EQ(theme->m_CurrentItem.Get(), tiles[0]) << tile->Index;
    }
}

TEST_F(Theme, AnOwnedThemeIsPutOnWithATap) {
    Start();
    ThemeManager::Instance->m_ThemeOwn.ProgressIndex = 2;
    // Despite its name this call grants the theme; without it the tap below would be refused.
    ThemeManager::Instance->GetTheme("Theme_02");
    UITheme* theme = OpenTheme();
    ASSERT_NE(theme, nullptr);
    const std::vector<ThemeItem*> tiles = Tiles(*theme);
    ASSERT_GE(tiles.size(), 3u);
    tiles[2]->ButtonEvent_Click();
    EXPECT_EQ(GameData::GetThemeUse(), "Theme_02");
    EXPECT_TRUE(tiles[2]->IsUse());
    EXPECT_FALSE(tiles[0]->IsUse());
    EXPECT_FALSE(Shown(tiles[0]->Im_Tick.Get()));
    EXPECT_EQ(theme->Im_CurrentTheme->picture(), tiles[2]->m_Config.Icon);
}

TEST_F(Theme, AVideoMakesTheThemeOwnedAndPutsItOnForGood) {
    bridge.platform.rewardVideoReady = true;
    Start();
    ThemeManager::Instance->m_ThemeOwn.ProgressIndex = 1;
    UITheme* theme = OpenTheme();
    ASSERT_NE(theme, nullptr);
    ThemeItem* tile = Tiles(*theme)[1];

    tile->ButtonEvent_VideoGet();
    // First a video that fails: both events carry false and no reward is recorded, so closing
    // alone must not grant the theme. The second request then shows that the tile still works
    // after the failure.
    bridge.platform.RaiseRewardVideoStarted("UIThemeGet", false);
    bridge.platform.RaiseRewardVideoClosed("UIThemeGet", false);
    Frames(1);
    EXPECT_FALSE(ThemeManager::Instance->CheckThemeOwn(tile->m_Config.Key)) << "no reward, no theme";

    tile->ButtonEvent_VideoGet();
    WatchVideo("UIThemeGet");
    EXPECT_TRUE(ThemeManager::Instance->CheckThemeOwn(tile->m_Config.Key));
    // The video's reward does two things at once: it records ownership and puts the theme on,
    // without a further tap.
    EXPECT_EQ(GameData::GetThemeUse(), tile->m_Config.Key);
    EXPECT_FALSE(Shown(tile->Im_Video.Get()));
    EXPECT_TRUE(tile->IsUse());

    // The record is saved at once: a fresh load finds the theme owned.
    ThemeManager::Instance->Load();
    EXPECT_TRUE(ThemeManager::Instance->CheckThemeOwn(tile->m_Config.Key));
}

TEST_F(Theme, ClosingBringsTheMenuBack) {
    Start();
    // Opens the window in a way that remembers the menu, which is what gives the close something
    // to return to.
    ASSERT_TRUE(OpenReturningToMenu(EUIName::Theme));
    Frames(1);
    ASSERT_NE(UITheme::Instance, nullptr);
    UITheme::Instance->ButtonEvent_Close();
    Frames(2);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
}

}  // namespace
}  // namespace tw::game::test
