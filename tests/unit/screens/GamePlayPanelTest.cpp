/*
 * Checks the panel shown while a level is played: how the first touch opens it, when its buttons
 * and key icons appear, and what each way of leaving a level records. OpenPanel brings a case to a
 * running level, after which it steps frames, calls the panel's button handlers or ends the level
 * through GameManager. The outcome is read from the saved progress, the names of the open windows
 * and the tracked levelStart and levelEnd records. Video cases raise the platform's start and
 * close events by hand, in that order.
 */
#include <string>
#include <vector>

#include "PanelTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/LevelDataManager.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"

namespace tw::game::test {
namespace {

using GamePlayPanel = PanelTestScene;

// A missing widget counts as hidden, and so does one whose parent is inactive.
bool Shown(const Component* widget) { return widget && widget->gameObject().activeInHierarchy(); }

// Recorded starts of the level with this index, counted from 0.
int TotalTimes(int index) { return LevelDataManager::Instance->GetTotalTimes(index); }

/// The levelEnd record's result code (its second value).
std::vector<std::string> EndCodes() {
    // Across the cases below the code is 0 for a loss, 1 for a win, 2 for a replay, 3 for a skip
    // and 4 for a return to the menu. A record with fewer than two values makes at() throw instead
    // of yielding a wrong code.
    std::vector<std::string> codes;
    for (const auto& values : PanelTestScene::Tracked("levelEnd")) codes.push_back(values.at(1));
    return codes;
}

// The logo flag is set by hand before the touch so that its change to false can be put down to
// leaving the menu. The size of the levelStart list matters as much as its content: one touch
// gives one record, and a second touch adds none.
TEST_F(GamePlayPanel, TheMenuFollowsTheLoadingScreenAndTheFirstTouchOpensThePanel) {
    StartGame();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
    UIMainMenu::IsShowLogo = true;
    Touch();
    ASSERT_EQ(OpenNames(), std::vector<std::string>{"GamePlay"});
    UIGamePlay& panel = *UIGamePlay::Instance;
    EXPECT_FALSE(UIMainMenu::IsShowLogo) << "the menu shows the level caption from now on";
    EXPECT_EQ(panel.Label_Title->text(), "Level 1");
    EXPECT_TRUE(panel.b_IsLevelInit);
    EXPECT_FALSE(Shown(panel.Btn_Replay.Get()));
    EXPECT_FALSE(Shown(panel.Btn_Skip.Get()));
    EXPECT_EQ(panel.Root_PlayerInfo->transform().childCount(), 1) << "the diamond counter";
    EXPECT_EQ(Tracked("levelStart"),
              (std::vector<std::vector<std::string>>{{"1", GameData::GetSkinUse(), "1", GameData::GetThemeUse()}}));
    EXPECT_EQ(TotalTimes(0), 1) << "one start recorded, though the touch made the level start again";

    // A second touch has no menu to leave.
    Touch();
    EXPECT_EQ(Tracked("levelStart").size(), 1u);
}

TEST_F(GamePlayPanel, TheReplayButtonShowsFromTheFirstDrag) {
    UIGamePlay& panel = OpenPanel();
    ASSERT_FALSE(Shown(panel.Btn_Replay.Get()));
    // Press and move are queued in separate frames, so the press is handled before the pointer
    // travels 50 units.
    input.QueuePointer(PointerAction::Press, {270.0f, 300.0f});
    Frames(1);
    input.QueuePointer(PointerAction::Move, {270.0f, 250.0f});
    Frames(1);
    EXPECT_TRUE(Shown(panel.Btn_Replay.Get()));
}

// At 60 frames a second the samples fall at 4 s and at about 5.2 s (240 + 70 frames). Index 4
// never shows the button in that span, while index 5 shows it only at the second sample.
TEST_F(GamePlayPanel, TheSkipButtonShowsFiveSecondsInFromLevelFiveOn) {
    struct Case {
        int furthest;
        bool shown;
    };
    for (const Case& each : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE("furthest level index " + std::to_string(each.furthest));
        UIGamePlay& panel = OpenPanel();
        // Set after the panel has opened, so the panel has to work from the value as it stands
        // later, not from one taken while opening.
        GameData::SetLevelIndex(each.furthest);
        Frames(4 * 60);
        EXPECT_FALSE(Shown(panel.Btn_Skip.Get()));
        Frames(70);
        EXPECT_EQ(Shown(panel.Btn_Skip.Get()), each.shown);
    }
}

// Five owned keys still fill just the three slots, and with none the key row itself stays active
// with its slots hidden. The level caption row gives way to the key row in each case.
TEST_F(GamePlayPanel, EachOwnedKeyShowsOneSlotUpToThree) {
    struct Case {
        int owned;
        std::vector<bool> shown;
    };
    for (const Case& each :
         {Case{0, {false, false, false}}, Case{2, {true, true, false}}, Case{5, {true, true, true}}}) {
        SCOPED_TRACE(std::to_string(each.owned) + " keys");
        // Keys given once the menu is up: at three the menu would hand over to the key chest.
        UIGamePlay& panel = OpenPanel([&] { GameData::SetOwnKey(each.owned); });
        std::vector<bool> shown;
        for (const auto& image : panel.Im_Key) shown.push_back(Shown(image.Get()));
        EXPECT_EQ(shown, each.shown);
        EXPECT_TRUE(panel.Root_Key->activeSelf());
        EXPECT_FALSE(panel.Root_LevelIndex->activeSelf());
    }
}

// Ninety frames give 1.5 s of play time. The win moves the saved level index from 0 to 1, adds one
// play to the total and sends one levelEnd record.
TEST_F(GamePlayPanel, AWinRecordsProgressAndOpensTheResultScreenOnce) {
    UIGamePlay& panel = OpenPanel();
    Frames(90);
    GameManager& manager = *GameManager::Instance;
    manager.AddKey();
    manager.GameOver(true);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GameOver"});
    EXPECT_NE(UIManager::Instance->GetOpenWindow<UIGameOver>(EUIName::GameOver), nullptr);
    EXPECT_FALSE(panel.b_IsLevelInit);
    EXPECT_EQ(GameData::GetLevelIndex(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPlayTimes"), 1);
    ASSERT_EQ(Tracked("levelEnd").size(), 1u);
    const std::vector<std::string> end = Tracked("levelEnd")[0];
    // The play time is a sum of frame steps, so it gets a tolerance; the remaining values are
    // compared exactly, starting from the second.
    EXPECT_NEAR(std::stod(end[0]), 1.5, 0.05) << "the play time";
    EXPECT_EQ(std::vector<std::string>(end.begin() + 1, end.end()),
              (std::vector<std::string>{"1", "1", "1", "1", std::to_string(manager.CurrentDiamond()), "1"}));

    // The level asks again while its last dominoes fall: the panel has stopped listening.
    manager.GameOver(true);
    Frames(1);
    EXPECT_EQ(Tracked("levelEnd").size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPlayTimes"), 1);
    EXPECT_EQ(UIGamePlay::Instance, nullptr) << "the panel is gone";
}

// The key is collected before the loss, yet the record ends in 0 where the win's record ends in 1,
// and the diamond value before it is 0 as well. The saved level index stays at 0.
TEST_F(GamePlayPanel, ALossKeepsTheProgressAndReportsTheShareOfFallenDominoes) {
    OpenPanel();
    GameManager& manager = *GameManager::Instance;
    manager.AddKey();
    manager.GameOver(false);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GameOver"});
    EXPECT_EQ(GameData::GetLevelIndex(), 0);
    ASSERT_EQ(Tracked("levelEnd").size(), 1u);
    const std::vector<std::string> end = Tracked("levelEnd")[0];
    EXPECT_EQ(std::vector<std::string>(end.begin() + 1, end.end()),
              (std::vector<std::string>{"0", "0", "1", "0", "0", "0"}));
}

// Follows one level through a replay and a return. The replay closes the first attempt with code 2
// and raises the starts from 1 to 2; the return closes the second attempt with code 4 and leaves
// the starts at 2.
TEST_F(GamePlayPanel, ReturnGoesToTheMenuWithoutANewStartAndReplayRecordsOne) {
    UIGamePlay& panel = OpenPanel();
    Frames(60);
    panel.ButtonEvent_Replay();
    Frames(60);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GamePlay"}) << "the panel stays for the replay";
    EXPECT_TRUE(panel.b_IsLevelInit);
    EXPECT_EQ(TotalTimes(0), 2);
    // One second before the replay and one after it add up to about 2 s; a reset would leave about
    // 1 s.
    EXPECT_GT(panel.m_PlayTime, 1.9f) << "a replay does not reset the play time";
    // The first value of a levelStart record is 4 after a replay, where the opening touch gives 1.
    EXPECT_EQ(Tracked("levelStart").back().front(), "4");

    panel.ButtonEvent_Return();
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(TotalTimes(0), 2) << "returning adds no start";
    EXPECT_EQ(EndCodes(), (std::vector<std::string>{"2", "4"}));
    EXPECT_TRUE(BallController::Instance->isActiveAndEnabled()) << "the level is ready for the next touch";
}

// Plays the skip video twice in the same panel, first closed early and then watched. The early
// close must leave the level running with no levelEnd record, so that the second attempt starts
// from an unchanged state.
TEST_F(GamePlayPanel, ASkipVideoStopsTimeAndOnlyAWatchedOneMovesOn) {
    // Both values are set before the panel opens so that the level being played is index 5, which
    // the assertion below confirms.
    GameData::SetLevelIndex(5);
    GameData::SetLevelLastPlay(5);
    UIGamePlay& panel = OpenPanel();
    ASSERT_EQ(GameManager::Instance->m_CurrentLevel.Index, 5);
    platform.rewardVideoReady = true;

    // Closed early: only the time scale changes back.
    panel.ButtonEvent_Skip();
    platform.RaiseRewardVideoStarted("InGameSkip", false);
    // No frame runs between the event and this check, so time has to stop inside the event's
    // handling.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel.b_IsPlayAds);
    const float before = panel.m_PlayTime;
    Frames(30);
    // Exact equality is right here: with the time scale at 0 nothing may be added over the 30
    // frames.
    EXPECT_EQ(panel.m_PlayTime, before) << "no play time while the video plays";
    platform.RaiseRewardVideoClosed("InGameSkip", false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel.b_IsPlayAds);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GamePlay"});
    EXPECT_TRUE(EndCodes().empty());

    // Watched to the end: the level counts as passed and the next one waits under the menu.
    panel.ButtonEvent_Skip();
    platform.RaiseRewardVideoStarted("InGameSkip", false);
    // The reward is entered before the close event, because the checks after it run without
    // another frame and expect the skip to be complete.
    platform.earnedRewards.insert("InGameSkip");
    platform.RaiseRewardVideoClosed("InGameSkip", true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(EndCodes(), std::vector<std::string>{"3"});
    EXPECT_EQ(GameData::GetLevelIndex(), 6);
    EXPECT_EQ(GameManager::Instance->m_CurrentLevel.Index, 6);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
}

}  // namespace
}  // namespace tw::game::test
