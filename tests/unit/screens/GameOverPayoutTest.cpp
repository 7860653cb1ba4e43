/*
 * Drives the result screen headlessly and checks what a won or lost level pays, saves and shows,
 * and which level follows. A case sets the saved values, ends a level through Win, or Play and
 * End, then steps frames to the moment a change is due. Saved totals are checked apart from the
 * displayed ones, because the award is stored when the window opens while the counter and key
 * icons catch up later. Cases about the disk attach a store of their own in place of the scene's
 * prefs and must attach prefs again before that store goes away.
 */
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TapTarget.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/unit/screens/GameOverTestScene.h"

namespace tw::game::test {
namespace {

using GameOverPayout = GameOverTestScene;

/// The coin total as a fresh start of the game would read it from the disk.
int CoinOnDisk(const std::filesystem::path& folder) {
    // A second store opened on the same folder sees just what has been written out, so a total
    // held only in memory by the attached store would not show up here. A save without the coin
    // key reads as 0.
    PrefStoreOpenResult reopened = PrefStore::Open(folder);
    return reopened.store.GetInt(GameData::KEY_COIN, 0);
}

// The level gives 20 diamonds by default, so asking for 24 makes End add four more: 50 + 24 = 74
// on disk while the counter still shows 50. Closing the window early must neither lose nor repeat
// the award, and the next default win gives 74 + 20 = 94.
TEST_F(GameOverPayout, TheAwardIsOnDiskWhenTheWindowOpensAndPaidOnce) {
    tw::test::TemporaryFolder folder("tw-gameover");
    PrefStoreOpenResult opened = PrefStore::Open(folder.folder());
    // PlayerPrefs is handed the address of a local store, so that store has to outlive every use
    // made through PlayerPrefs in this test.
    PlayerPrefs::Attach(&opened.store);
    GameData::SetCoin(50);

    UIGameOver* window = Win(0, 24);
    ASSERT_TRUE(window);
    EXPECT_EQ(CoinOnDisk(folder.folder()), 74) << "saved before the window shows";
    EXPECT_EQ(window->Counter()->ShownNumber(), 50) << "the counter still shows the old total";

    // The game is closed 0.2 s in, before the count: the award stays, paid once.
    Seconds(0.2);
    CloseAll();
    Seconds(1.0);
    EXPECT_EQ(GameData::GetCoin(), 74);
    EXPECT_EQ(CoinOnDisk(folder.folder()), 74);

    // Started again on the same save, the next win adds only its own diamonds.
    ASSERT_TRUE(Win(1));
    Seconds(2.0);
    EXPECT_EQ(CoinOnDisk(folder.folder()), 94);
    // Points PlayerPrefs back at the scene's own store before the local one is destroyed at the
    // end of the scope.
    PlayerPrefs::Attach(&prefs);
}

// Samples the counter on both sides of the half second: at 0.4 s it still reads 10, and at 1.9 s
// it has reached 10 + 20 = 30. The first logged event already carries the award of 20 and the
// final total of 30.
TEST_F(GameOverPayout, TheCounterCountsUpAfterHalfASecond) {
    GameData::SetCoin(10);
    UIGameOver* window = Win(0);
    ASSERT_TRUE(window && window->Counter());
    Seconds(0.4);
    EXPECT_EQ(window->Counter()->ShownNumber(), 10);
    Seconds(1.5);
    EXPECT_EQ(window->Counter()->ShownNumber(), 30);
    const std::vector<GameOverEvent>& events = GameOverTracking::LoggedEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (GameOverEvent{"getDiamond", {20, 1, 30}}));
}

// Collects 30 diamonds and two keys before losing, so the unchanged 10 coins and one key show that
// a loss drops both. The level played has index 4 but the last played one is set to 2, which tells
// the two apart when the button leads on to index 2.
TEST_F(GameOverPayout, ALossPaysNothingAndRetriesTheLastPlayedLevel) {
    GameData::SetCoin(10);
    GameData::SetOwnKey(1);
    GameData::SetLevelLastPlay(2);
    Play(4);
    UIGameOver* window = End(false, 30, 2);
    ASSERT_TRUE(window);
    EXPECT_TRUE(OffersShown(*window).empty());
    EXPECT_FALSE(Shown(window->Root_GetDiamond.Get()));
    EXPECT_TRUE(Shown(window->Root_Lose.Get()));
    EXPECT_FALSE(Shown(window->Root_Win.Get()));
    // The button is still hidden in the call that opens the window and appears within the next two
    // frames, so checking it needs the frame step in between.
    EXPECT_FALSE(Shown(window->Btn_ContinueLose));
    Frames(2);
    EXPECT_TRUE(Shown(window->Btn_ContinueLose)) << "a loss can go on at once";
    Seconds(2.0);
    EXPECT_EQ(GameData::GetCoin(), 10);
    EXPECT_EQ(GameData::GetOwnKey(), 1);
    Click(*window, window->Btn_ContinueLose);
    Frames(1);
    EXPECT_EQ(manager->m_CurrentLevel.Index, 2);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::GameOver), nullptr);
}

// Indices count from 0 and captions from 1, so index 3 reads "Level 4" and the next level has
// index 4. The two waits sample the button at 2.9 s and 3.1 s, either side of the three seconds.
TEST_F(GameOverPayout, AWinContinuesAfterThreeSecondsToTheNextLevel) {
    UIGameOver* window = Win(3);
    ASSERT_TRUE(window);
    EXPECT_EQ(TextOf(window->Label_Level), "Level 4");
    EXPECT_EQ(TextOf(window->Label_WinTitle), "Level complete!");
    constexpr std::string_view kContinuePath = "UIRoot/RootWindow/GameOver/Root_Bottom/Btn_Continue";
    Seconds(2.9);
    EXPECT_FALSE(Shown(window->Btn_ContinueWin));
    // A hidden button must give no tap point either, so a run that taps by path cannot continue
    // early.
    EXPECT_FALSE(FindTapPoint(runtime.world(), kContinuePath).ok());
    Seconds(0.2);
    ASSERT_TRUE(Shown(window->Btn_ContinueWin));
    // Tapped by its path, as a scripted run does.
    const Result<Vector2> tap = FindTapPoint(runtime.world(), kContinuePath);
    ASSERT_TRUE(tap.ok()) << tap.error();
    PointerRouter router;
    // The press has to be claimed by the interface and not by the level behind it; the release at
    // the same point completes the tap.
    EXPECT_EQ(router.Press(runtime.world(), *tap), PointerRouter::Owner::Interface);
    router.Release(runtime.world(), *tap);
    Frames(1);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::GameOver), nullptr);
    EXPECT_EQ(manager->m_CurrentLevel.Index, 4);
}

// Two held keys plus two collected make four, which is stored as three. The icons open with the
// two old keys lit, and the third lights between 1.4 s and 1.6 s together with a single effect.
TEST_F(GameOverPayout, TwoHeldKeysAndTwoCollectedLightOnlyTheThirdSlot) {
    GameData::SetOwnKey(2);
    UIGameOver* window = Win(0, 20, 2);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Im_Key.size(), 3u);
    EXPECT_EQ(GameData::GetOwnKey(), 3) << "saved when the window opens, capped at three";
    const auto lit = [&] {
        std::vector<bool> shown;
        for (const auto& icon : window->Im_Key) shown.push_back(Shown(icon));
        return shown;
    };
    // Looks at root objects only, so an effect parented under another object would not be counted.
    const auto sparkles = [&] {
        int count = 0;
        for (const GameObject* object : runtime.world().roots()) count += object->name() == "yaoshi_ui" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, false}));
    Seconds(1.4);
    EXPECT_EQ(sparkles(), 0);
    Seconds(0.2);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(sparkles(), 1) << "one effect, on the new key's slot";
    Seconds(2.0);
    EXPECT_EQ(sparkles(), 0) << "removed once it has played";
}

// Wins each level twice and expects a single platform call per kind. Index 3 is the fourth level
// and index 1 the second.
TEST_F(GameOverPayout, RatingOnceAtTheFourthLevelNotificationsOnceAtTheSecond) {
    struct Case {
        int level;
        const char* call;
    };
    for (const Case& each : {Case{3, "PromptRating("}, Case{1, "RegisterNotifications("}}) {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(Win(each.level));
            CloseAll();
            Frames(1);
        }
        EXPECT_EQ(Calls(each.call), 1) << each.call;
    }
    // Counted again after all four wins, since the check inside the loop ran for the rating before
    // the second level had been won.
    EXPECT_EQ(Calls("PromptRating("), 1);
    EXPECT_EQ(Calls("RegisterNotifications("), 1);
    // Calls compares prefixes, but the closing bracket pins the whole argument list: two empty
    // arguments followed by the store page address.
    EXPECT_EQ(Calls("PromptRating(, , " + UIGameOver::StorePageAddress() + ")"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(UIGameOver::KEY_HAS_REGISTER_NOTIFICATION));
}

// Reads the folder through a second store while the window is still open, with no frame run after
// opening, so the flag must have been written during the opening itself.
TEST_F(GameOverPayout, TheNotificationAnswerIsOnDiskBeforeTheSystemAsks) {
    tw::test::TemporaryFolder folder("tw-gameover");
    PrefStoreOpenResult opened = PrefStore::Open(folder.folder());
    PlayerPrefs::Attach(&opened.store);
    ASSERT_TRUE(Win(1));
    PrefStoreOpenResult reopened = PrefStore::Open(folder.folder());
    EXPECT_TRUE(reopened.store.HasKey(UIGameOver::KEY_HAS_REGISTER_NOTIFICATION));
    PlayerPrefs::Attach(&prefs);
}

// Ends the same level twice and changes only the saved level index: 4 hides the button, 5 shows
// it. A watched video then moves from the played index 4 to index 5, both as the current level and
// as the last played one.
TEST_F(GameOverPayout, SkipShowsPastTheFifthLevelAndClearsTheLevel) {
    platform.rewardVideoReady = true;
    GameData::SetLevelIndex(4);
    Play(4);
    UIGameOver* window = End(false);
    ASSERT_TRUE(window);
    EXPECT_FALSE(Shown(window->Btn_Skip));
    CloseAll();
    Frames(1);
    GameData::SetLevelIndex(5);
    window = End(false);
    ASSERT_TRUE(window && Shown(window->Btn_Skip));
    Click(*window, window->Btn_Skip);
    // Has to follow the click, as it plays out the video that the click asked for under this
    // placement name.
    WatchVideo("FailSkip");
    Frames(1);
    EXPECT_EQ(GameData::GetLevelLastPlay(), 5);
    EXPECT_EQ(manager->m_CurrentLevel.Index, 5);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::GameOver), nullptr);
}

}  // namespace
}  // namespace tw::game::test
