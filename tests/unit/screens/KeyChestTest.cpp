/*
 * Checks the key chest window: the dealing of nine chests, what opening one costs and awards, when
 * the best skin can turn up, and how a video refills the keys. The fixture starts each case with
 * 100 coins and three keys; OpenKey waits out the dealing and OpenNext opens one chest to the end.
 * Awards are saved at the tap and merely presented by the opening, so cases look at GameData as
 * well as at the window. Where exact diamond sums matter, the case first owns all key skins, which
 * leaves diamonds as the only awards.
 */
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/localization/LocalizationSetting.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/GameData.h"
#include "game/screens/KeyChestTracking.h"
#include "game/screens/KeyItem.h"
#include "game/screens/UIKey.h"
#include "game/ui/UIFloatingTips.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

// A missing label yields a marker text, so a comparison fails with a readable value instead of
// dereferencing null.
std::string TextOf(const ComponentRef<Text>& label) { return label ? label->text() : "<none>"; }

// Fixture that brings up the screens with ads support and offers helpers for opening the window,
// opening chests and owning skins.
class KeyChest : public ScreensTestScene {
protected:
    tw::test::FakePlatform& platform = bridge.platform;

    // The logged events are cleared last, so the first event a case sees comes from its own
    // window. Cases needing another number of keys set it before they open the window.
    KeyChest() {
        Start();
        UIManager::Instance->gameObject().AddComponent<AdsManager>();
        GameData::SetCoin(100, std::nullopt, false);
        GameData::SetOwnKey(3);
        KeyChestTracking::ClearLoggedEvents();
    }

    /// Opens the window and lets every chest be dealt.
    UIKey* OpenKey() {
        // Start also gives access to the window manager, so it gets called again here and in the
        // cases after the constructor has already run it. The second of waiting covers the ninth
        // chest, which appears after about 0.8 s.
        UIKey* window = Start().OpenWindow<UIKey>(EUIName::Key);
        Seconds(1.0);
        return window;
    }
    /// The first chest still closed, or null.
    static KeyItem* ClosedChest(const UIKey& window) {
        // Goes through the chests in their list order and passes over empty entries.
        for (const auto& item : window.m_Items)
            if (item && !item->b_IsOpen) return item.Get();
        return nullptr;
    }
    /// Taps the first closed chest and waits for its opening to end.
    KeyItem* OpenNext(UIKey& window) {
        KeyItem* chest = ClosedChest(window);
        EXPECT_NE(chest, nullptr);
        // The expectation alone does not stop the helper, so it returns before a null chest would
        // be dereferenced.
        if (!chest) return nullptr;
        TapOn(*chest->Root);
        // Long enough for the opening to finish, after which the award label and the buttons can
        // be checked.
        Seconds(5.0);
        return chest;
    }
    // Marks each skin in the key chest's award list as owned, which leaves the window no best skin
    // to hold out.
    static void OwnEveryKeySkin() {
        for (const AwardConfig& award : AwardSetting::Instance().Key_Skin)
            SkinManager::Instance->AddSkin(ESkinLimitType::Own, award.Skin.Key, 0, ESkinUnlockTypeBM::KeyChest, 0);
    }
    static bool OwnsAnyKeySkin() {
        for (const AwardConfig& award : AwardSetting::Instance().Key_Skin)
            if (SkinManager::Instance->CheckOwnSkin(award.Skin)) return true;
        return false;
    }
    // Plays the requested video to its end. The reward is entered before the close event is
    // raised, and the final frame lets the window react.
    void WatchVideo() {
        platform.RaiseRewardVideoStarted("KeyGet", true);
        platform.earnedRewards.insert("KeyGet");
        platform.RaiseRewardVideoClosed("KeyGet", true);
        Frames(1);
    }
};

// Chest n appears about n tenths of a second in. At roughly 0.47 s the fifth chest (index 4, due
// at 0.4 s) is out and the sixth (due at 0.5 s) is not; half a second later all nine are.
TEST_F(KeyChest, DealsNineChestsOneTenthOfASecondApart) {
    UIKey* window = Start().OpenWindow<UIKey>(EUIName::Key);
    ASSERT_NE(window, nullptr) << (errors.empty() ? "" : errors.front());
    Frames(1);
    ASSERT_EQ(window->m_Items.size(), 9u);
    EXPECT_TRUE(window->m_Items[0]->Root->activeSelf());
    EXPECT_FALSE(window->m_Items[8]->Root->activeSelf());
    Seconds(0.45);
    EXPECT_TRUE(window->m_Items[4]->Root->activeSelf());
    EXPECT_FALSE(window->m_Items[5]->Root->activeSelf());
    Seconds(0.5);
    for (const auto& item : window->m_Items) EXPECT_TRUE(item->Root->activeSelf());
    EXPECT_EQ(window->NowKeyCount, 3);
    EXPECT_EQ(KeyChestTracking::LoggedEvents().front(), (KeyBoxEvent{0, 0, 0, ""}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Without a skin to win, the nine chests hold the first nine diamond awards. All of them get
// opened, so the sum is known whatever order they come in.
TEST_F(KeyChest, OwnerOfEveryKeySkinGetsNineDiamondAwards) {
    Start();
    OwnEveryKeySkin();
    UIKey* window = OpenKey();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->m_BestAward);
    EXPECT_FALSE(window->Im_BestAward->transform().parent()->gameObject().activeSelf());
    ASSERT_EQ(window->List_Award.size(), 9u);

    int expected = 100;
    for (int index = 0; index < 9; ++index) expected += AwardSetting::Instance().Key_Coin[index].Value;
    for (int round = 0; round < 3; ++round) {
        for (int chest = 0; chest < 3; ++chest) OpenNext(*window);
        if (round < 2) {
            EXPECT_TRUE(Shown(window->Btn_VideoKey.Get()));
            // Refills the keys directly after the first two rounds, giving 3 x 3 = 9 openings.
            // After the last round there is no closed chest left, so just the OK button remains.
            window->UpdateKey(3, true);
        }
    }
    EXPECT_EQ(GameData::GetCoin(), expected);
    EXPECT_EQ(window->m_GetTotalDiamond, expected - 100);
    EXPECT_TRUE(window->m_GetSkin.empty());
    EXPECT_TRUE(Shown(window->Btn_OK.Get()));
    EXPECT_FALSE(Shown(window->Btn_VideoKey.Get()));
    EXPECT_FALSE(Shown(window->Btn_NoThanks.Get()));
    EXPECT_FALSE(window->Root_Key->activeSelf());
}

// Repeats the first visit four times, since the opening that gives the best skin may differ from
// run to run within 1 to 3.
TEST_F(KeyChest, FirstWindowGivesTheBestSkinWithinThreeOpenings) {
    Start();
    for (int run = 0; run < 4; ++run) {
        // Each finished run sets this flag to 1 and spends the three keys, so both are put back
        // before the next window opens.
        PlayerPrefs::SetInt(UIKey::KEY_PLAYED_KEY_CHEST, 0);
        GameData::SetOwnKey(3);
        UIKey* window = OpenKey();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->m_BestAward && window->m_GetBestIndex);
        const int bestAt = *window->m_GetBestIndex;
        EXPECT_GE(bestAt, 1);
        EXPECT_LE(bestAt, 3);
        const std::string best = window->m_BestAward->Skin.Key;
        for (int opening = 1; opening <= 3; ++opening) {
            OpenNext(*window);
            // Both sides turn false at the same opening. With bestAt 2, opening 1 has no skin
            // (true and true), while openings 2 and 3 have one (false and false).
            EXPECT_EQ(window->m_GetSkin.empty(), opening < bestAt) << "opening " << opening;
        }
        EXPECT_EQ(window->m_GetSkin, best);
        EXPECT_TRUE(Shown(window->Im_GetBestTick.Get()));
        EXPECT_EQ(PlayerPrefs::GetInt(UIKey::KEY_PLAYED_KEY_CHEST, 0), 1);
        CloseEverything();
    }
}

// Ten windows with three openings each make 30 openings, none of which may give a key skin. The
// flag set to 1 marks the first visit as over.
TEST_F(KeyChest, LaterWindowsNeverGiveTheBestSkinInTheFirstThree) {
    Start();
    PlayerPrefs::SetInt(UIKey::KEY_PLAYED_KEY_CHEST, 1);
    for (int run = 0; run < 10; ++run) {
        GameData::SetOwnKey(3);
        UIKey* window = OpenKey();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->m_GetBestIndex);
        // Starts the openings without waiting for them to end. This relies on a chest being marked
        // open as soon as its routine starts; otherwise ClosedChest would return the same one
        // again.
        for (int opening = 0; opening < 3; ++opening) window->StartRoutine(window->OpenChest(*ClosedChest(*window)));
        EXPECT_TRUE(window->m_GetSkin.empty());
        EXPECT_TRUE(window->m_BestAward) << "still held apart after three openings";
        CloseEverything();
    }
    EXPECT_FALSE(OwnsAnyKeySkin());
}

// Separates the grant from its presentation. The first tap spends one key (3 to 2) and saves the
// diamonds at once, while the label appears only after the opening.
TEST_F(KeyChest, TheAwardIsSavedWhenTheKeyIsSpentAndGrantedOnce) {
    Start();
    OwnEveryKeySkin();
    UIKey* window = OpenKey();
    ASSERT_NE(window, nullptr);
    KeyItem* chest = ClosedChest(*window);
    TapOn(*chest->Root);
    ASSERT_TRUE(chest->b_IsOpen);
    const int won = window->m_GetTotalDiamond;
    EXPECT_GT(won, 0);
    EXPECT_EQ(GameData::GetCoin(), 100 + won) << "saved right after the tap";
    EXPECT_EQ(GameData::GetOwnKey(), 2);
    EXPECT_FALSE(Shown(chest->Label_Diamond.Get())) << "still opening";
    // A second tap on the chest that is already opening must not spend another key or pay again.
    TapOn(*chest->Root);
    Seconds(5.0);
    EXPECT_TRUE(Shown(chest->Label_Diamond.Get()));
    EXPECT_EQ(TextOf(chest->Label_Diamond), std::string("+").append(std::to_string(won)));
    EXPECT_EQ(GameData::GetCoin(), 100 + won) << "the opening only presents it";
    EXPECT_EQ(GameData::GetOwnKey(), 2);

    // A window closed during an opening keeps what the tap won.
    TapOn(*ClosedChest(*window)->Root);
    // The window's total runs over both chests, so the saved coins must be the starting 100 plus
    // this sum even though the second opening never got to finish.
    const int both = window->m_GetTotalDiamond;
    CloseEverything();
    Seconds(5.0);
    EXPECT_EQ(GameData::GetCoin(), 100 + both);
    EXPECT_EQ(GameData::GetOwnKey(), 1);
}

// Overrides the fixture's three keys before the window opens. A tap then leaves the chest closed
// and the coins at 100, and brings up the floating tip instead.
TEST_F(KeyChest, NoKeysShowsTheTipAndOpensNothing) {
    GameData::SetOwnKey(0);
    UIKey* window = OpenKey();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(window->Btn_VideoKey.Get()));
    EXPECT_TRUE(Shown(window->Btn_NoThanks.Get()));
    EXPECT_FALSE(window->Root_Key->activeSelf());
    KeyItem* chest = ClosedChest(*window);
    TapOn(*chest->Root);
    Frames(1);
    EXPECT_FALSE(chest->b_IsOpen);
    EXPECT_EQ(window->m_OpenCount, 0);
    EXPECT_EQ(GameData::GetCoin(), 100);
    auto* tip = UIManager::Instance->GetOpenWindow<UIFloatingTips>(EUIName::FloatingTips);
    ASSERT_NE(tip, nullptr);
    // Compared with the localized string under the same key, so the wording may change without
    // touching this test.
    EXPECT_EQ(TextOf(tip->Label_Info), LocalizationSetting::Instance().GetString("2037"));
}

// Two rounds of three openings use six of the nine chests, so a closed one is still left when each
// video is offered. The reward returns the keys to three both in the window and in the saved data.
TEST_F(KeyChest, TheVideoGivesThreeKeysAgainWithoutLimit) {
    Start();
    OwnEveryKeySkin();
    platform.rewardVideoReady = true;
    UIKey* window = OpenKey();
    ASSERT_NE(window, nullptr);
    for (int round = 0; round < 2; ++round) {
        for (int chest = 0; chest < 3; ++chest) OpenNext(*window);
        ASSERT_TRUE(Shown(window->Btn_VideoKey.Get())) << "round " << round;
        TapOn(window->Btn_VideoKey->gameObject());
        WatchVideo();
        EXPECT_EQ(window->NowKeyCount, 3);
        EXPECT_EQ(GameData::GetOwnKey(), 3);
        EXPECT_TRUE(window->Root_Key->activeSelf());
        EXPECT_FALSE(Shown(window->Btn_VideoKey.Get()));
    }
    std::vector<int> actions;
    for (const KeyBoxEvent& event : KeyChestTracking::LoggedEvents()) actions.push_back(event.action);
    // The 0 comes from opening the window, and each video round adds a 1 and then a 2. Opening
    // chests logs no action of its own here.
    EXPECT_EQ(actions, (std::vector<int>{0, 1, 2, 1, 2}));
}

}  // namespace
}  // namespace tw::game::test
