/*
 * Drives the daily login window headless, from the saved award index to what is shown, paid, saved
 * and tracked. A test opens the window on a chosen index, lets its tiles appear, and presses a
 * button by calling the handler registered under its name. The press then leads either into a
 * faked reward video or to the award show, which has to be tapped away before the window offers
 * the next day. The saved index counts from zero and runs on past the cycle's seven days, while
 * captions and tracked reports count days from one.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinSetting.h"
#include "game/screens/LoginItem.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/UILogin.h"
#include "game/ui/PlayerInfoItem.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

/// The shipped cycle: day 3 (index 2) is a chest, day 7 (index 6) a skin.
constexpr int kChestDay = 2;
constexpr int kSkinDay = 6;

class Login : public ScreensTestScene {
protected:
    tw::test::FakePlatform& platform = bridge.platform;
    // One {step, day, diamonds} row per report, in order, with the skin key at the same position
    // in trackedSkins. In the tests below step 0 comes with opening, 1 with Btn_Get, 2 with a
    // press on Btn_Double, 4 with Btn_NoThanks, 5 with the doubled payout and 6 with the day in
    // advance.
    std::vector<std::vector<int>> tracked;
    std::vector<std::string> trackedSkins;
    // Declared after both lists and so destroyed before them; its callback writes to them through
    // `this`.
    Subscription tracking;

    Login() {
        Start();
        runtime.world().CreateObject("Ads").AddComponent<AdsManager>();
        tracking =
            UILogin::OnDailyRewardTracked.Subscribe([this](int step, int day, int diamonds, const std::string& skin) {
                tracked.push_back({step, day, diamonds});
                trackedSkins.push_back(skin);
            });
    }

    /// Opens the window with `collected` login awards saved and lets its tiles appear.
    UILogin* Open(int collected) {
        PlayerPrefs::SetInt(GameData::KEY_LOGIN_AWARD_INDEX, collected);
        UILogin* window = UIManager::Instance->OpenWindow<UILogin>(EUIName::Login);
        Seconds(1.0);
        return window;
    }
    // Calls the handler directly, so no pointer routing takes part and a hidden button would
    // answer as well; the check on Shown rules that out. A failed ASSERT leaves only Click, not
    // the test that called it.
    static void Click(UILogin& window, const ComponentRef<Button>& button) {
        ASSERT_TRUE(button) << "no such button";
        ASSERT_TRUE(Shown(button.component())) << button->gameObject().name() << " is hidden";
        std::function<void()> handler = window.FindHandler(button->HandlerName());
        ASSERT_TRUE(handler) << button->HandlerName();
        handler();
    }
    // Names come in the order of this list, not by place on the screen, so an expectation has to
    // keep the same order, for instance Btn_Double before Btn_GetItSmall.
    static std::vector<std::string> ButtonsShown(const UILogin& window) {
        std::vector<std::string> shown;
        for (const ComponentRef<Button>* button : {&window.Btn_Double, &window.Btn_Get, &window.Btn_VideoGet,
                                                   &window.Btn_NoThanks, &window.Btn_GetItSmall}) {
            if (Shown(button->component())) shown.push_back((*button)->gameObject().name());
        }
        return shown;
    }
    UIAwardShow* AwardShow() const { return UIManager::Instance->GetOpenWindow<UIAwardShow>(EUIName::AwardShow); }
    /// Taps the award show away and lets the login window move on.
    void TapAwardShowAway() {
        Seconds(UIAwardShow::kPayoutDelaySeconds + 0.1);
        UIAwardShow* show = AwardShow();
        ASSERT_NE(show, nullptr);
        ASSERT_TRUE(Shown(show->Btn_Mask.component())) << "the award show closes on a tap";
        show->FindHandler("ButtonEvent_MaskClose")();
        Frames(2);
    }
    /// The saved data moved to a store on disk, as the game keeps it.
    struct DiskPrefs {
        // The folder is declared first because the store opens its path, and it outlives the store
        // on destruction.
        tw::test::TemporaryFolder folder{"tw-login"};
        PrefStore store = PrefStore::Open(folder.path()).store;
        PrefStore& previous;
        // Only switches the store and copies nothing, so create this before a test writes the
        // values it wants on disk.
        explicit DiskPrefs(PrefStore& before) : previous(before) { PlayerPrefs::Attach(&store); }
        // Puts the earlier store back while this one still exists, so PlayerPrefs is not left
        // pointing at a destroyed store.
        ~DiskPrefs() { PlayerPrefs::Attach(&previous); }
        /// What a game started now would read.
        int Saved(std::string_view key) const { return PrefStore::Open(folder.path()).store.GetInt(key, -1); }
    };
    // Plays a whole video through the platform's events. The placement has to be the one the
    // pressed button asked for: LoginDouble for Btn_Double, LoginVideoGet for Btn_VideoGet.
    void WatchVideo(std::string_view placement, bool earned) {
        Frames(1);
        platform.RaiseRewardVideoStarted(std::string(placement), true);
        // Entered before the close event, so the reward is already on record when listeners run.
        if (earned) platform.earnedRewards.insert(std::string(placement));
        platform.RaiseRewardVideoClosed(std::string(placement), earned);
        Frames(1);
    }
    static bool Collected(const LoginItem& item) { return Shown(item.Im_Mask.component()); }
    static bool Current(const LoginItem& item) { return Shown(item.Im_Current.component()); }
};

// Nine awards over a cycle of seven leave 9 % 7 = 2 collected, so tiles 0 and 1 are masked and
// tile 2, day 3, is current.
TEST_F(Login, NineCollectedOfSevenOffersDayThreeWithTwoDaysBehind) {
    ASSERT_EQ(AwardSetting::Instance().LoginAward.size(), 7u);
    UILogin* window = Open(9);
    ASSERT_NE(window, nullptr);
    // This member holds the day counted from one, whereas kChestDay and List_Item count from zero.
    EXPECT_EQ(window->m_CurrentLoginAwardIndex, 3);
    EXPECT_EQ(window->Label_Day->text(), "Day 3");
    ASSERT_EQ(window->List_Item.size(), 7u);
    std::vector<bool> collected;
    std::vector<bool> current;
    for (const Handle<LoginItem>& item : window->List_Item) {
        collected.push_back(Collected(*item));
        current.push_back(Current(*item));
        EXPECT_TRUE(item->Root->activeSelf()) << "every tile has appeared after a second";
    }
    EXPECT_EQ(collected, (std::vector<bool>{true, true, false, false, false, false, false}));
    EXPECT_EQ(current, (std::vector<bool>{false, false, true, false, false, false, false}));
    EXPECT_EQ(window->List_Item[1]->Label_Day->text(), "Day 2");
    EXPECT_EQ(window->List_Item[kChestDay]->Label_Value->text(), "Treasure chest");
    EXPECT_EQ(window->List_Item[0]->Label_Value->text(), "30");
    EXPECT_EQ(ButtonsShown(*window), std::vector<std::string>{"Btn_Get"}) << "a chest is collected plainly";
    EXPECT_EQ(tracked, (std::vector<std::vector<int>>{{0, 3, 0}}));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Login, TheTilesAndButtonsAppearInTurn) {
    // Open() would run a whole second and miss the tiles appearing one after another, so the
    // window is opened by hand here.
    PlayerPrefs::SetInt(GameData::KEY_LOGIN_AWARD_INDEX, 0);
    UILogin* window = UIManager::Instance->OpenWindow<UILogin>(EUIName::Login);
    Frames(1);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->List_Item.size(), 7u);
    EXPECT_TRUE(window->List_Item[0]->Root->activeSelf());
    EXPECT_FALSE(window->List_Item[6]->Root->activeSelf());
    EXPECT_TRUE(ButtonsShown(*window).empty());
    Seconds(0.5);
    EXPECT_TRUE(window->List_Item[6]->Root->activeSelf());
    EXPECT_EQ(ButtonsShown(*window), (std::vector<std::string>{"Btn_Double", "Btn_GetItSmall"}));
    EXPECT_EQ(window->Label_Double->text(), "+60");
}

TEST_F(Login, AnOwnedLoginSkinIsReplaced) {
    const AwardConfig& skinDay = AwardSetting::Instance().LoginAward[kSkinDay];
    ASSERT_EQ(skinDay.AwardType, EAwarType::Skin);
    const AwardConfig& replace = AwardSetting::Instance().LoginSkinReplace;
    {
        UILogin* window = Open(kSkinDay);
        ASSERT_NE(window, nullptr);
        const LoginItem& item = *window->List_Item[kSkinDay];
        EXPECT_EQ(item.m_Config.AwardType, EAwarType::Skin);
        EXPECT_EQ(item.Label_Value->text(), "New skin");
        EXPECT_EQ(item.Im_Icon->picture(), skinDay.Skin.Icon);
        EXPECT_EQ(ButtonsShown(*window), std::vector<std::string>{"Btn_Get"});
        // The window has to go before the second Open(), which checks tiles built with the skin
        // already owned. The block keeps `window` and `item` from being used after this.
        CloseEverything();
    }
    SkinManager::Instance->AddSkin(ESkinLimitType::Own, skinDay.Skin.Key, 0, ESkinUnlockTypeBM::None, 0);
    UILogin* window = Open(kSkinDay);
    ASSERT_NE(window, nullptr);
    const LoginItem& item = *window->List_Item[kSkinDay];
    EXPECT_EQ(item.m_Config.AwardType, EAwarType::Coin);
    EXPECT_EQ(item.m_Config.Value, replace.Value);
    EXPECT_EQ(item.Label_Value->text(), std::to_string(replace.Value));
    EXPECT_EQ(item.Im_Icon->picture(), replace.Icon);
    // With coins in place of the skin the day can be doubled, so Btn_Get gives way to the pair of
    // coin buttons.
    EXPECT_EQ(ButtonsShown(*window), (std::vector<std::string>{"Btn_Double", "Btn_GetItSmall"}));
    EXPECT_EQ(window->Label_Double->text(), std::string("+").append(std::to_string(replace.Value * 2)));

    // No frame runs between the press and the check below, so the coins have to be paid inside the
    // handler itself.
    const int before = GameData::GetCoin();
    Click(*window, window->Btn_GetItSmall);
    EXPECT_EQ(GameData::GetCoin(), before + replace.Value) << "the replacement is what is paid";
}

TEST_F(Login, AChestAwardIsSavedWithTheIndexBeforeTheChestOpens) {
    DiskPrefs disk(prefs);
    // A known start makes the sums plain: 40 plus the chest's 100 is 140.
    GameData::SetCoin(40);
    UILogin* window = Open(kChestDay);
    ASSERT_NE(window, nullptr);
    Click(*window, window->Btn_Get);
    // Nothing of the award may wait for the chest's clip or the award show: a game
    // ended now finds the diamonds with the advanced index.
    EXPECT_EQ(disk.Saved(GameData::KEY_COIN), 140);
    // Saved() opens the folder as a second store, so a value still held in memory would not count;
    // a key never written reads as -1.
    EXPECT_EQ(disk.Saved(GameData::KEY_LOGIN_AWARD_INDEX), kChestDay + 1);
    EXPECT_EQ(disk.Saved(GameData::KEY_LOGIN_AWARD_GET), 1);
    EXPECT_TRUE(window->RI_Chest->gameObject().transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(AwardShow(), nullptr) << "the award show waits for the chest";
    EXPECT_EQ(tracked.back(), (std::vector<int>{1, 3, 100}));

    Seconds(3.0);
    ASSERT_NE(AwardShow(), nullptr);
    EXPECT_FALSE(window->RI_Chest->gameObject().transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(AwardShow()->Label_Value->text(), "+100") << "a chest is never doubled";
    Seconds(1.0);
    // A second payment by the award show would make 240 here.
    EXPECT_EQ(GameData::GetCoin(), 140) << "the award show only shows what was saved";

    TapAwardShowAway();
    EXPECT_EQ(GameData::GetCoin(), 140);
    EXPECT_TRUE(Collected(*window->List_Item[kChestDay]));
    EXPECT_TRUE(Current(*window->List_Item[kChestDay + 1]));
    EXPECT_EQ(ButtonsShown(*window), (std::vector<std::string>{"Btn_VideoGet", "Btn_NoThanks"}));
}

TEST_F(Login, ASkinIsGrantedAtCollection) {
    const AwardConfig& skinDay = AwardSetting::Instance().LoginAward[kSkinDay];
    DiskPrefs disk(prefs);
    UILogin* window = Open(kSkinDay);
    ASSERT_NE(window, nullptr);
    std::vector<GetSkinReport> reports;
    Subscription reporting =
        SkinManager::OnGetSkinTracked.Subscribe([&reports](const GetSkinReport& report) { reports.push_back(report); });
    Click(*window, window->Btn_Get);
    // Ended here so that `reports`, captured by reference, holds just what this press caused.
    reporting.End();
    EXPECT_TRUE(SkinManager::Instance->CheckOwnSkin(skinDay.Skin));
    // Stored as 7, not wrapped back to 0; the window works out the day within the cycle when it
    // opens.
    EXPECT_EQ(disk.Saved(GameData::KEY_LOGIN_AWARD_INDEX), kSkinDay + 1);
    EXPECT_FALSE(disk.store.HasUnsavedChanges()) << "the skin is saved with the index";
    ASSERT_EQ(reports.size(), 1u) << "the skin is reported once, as a login unlock";
    EXPECT_EQ(reports.front().unlock, ESkinUnlockTypeBM::Login);
    EXPECT_EQ(trackedSkins.back(), skinDay.Skin.Key);

    // The last day of the cycle: nothing is left to offer in advance.
    TapAwardShowAway();
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::Login), nullptr);
}

TEST_F(Login, DoublingPaysTwiceOnlyForAWatchedVideo) {
    platform.rewardVideoReady = true;
    GameData::SetCoin(0);
    UILogin* window = Open(0);
    ASSERT_NE(window, nullptr);
    Click(*window, window->Btn_Double);
    // A video closed without its reward must leave the offer untouched: coins, index, the
    // collected flag and both buttons stay as they were, ready for another try.
    WatchVideo("LoginDouble", false);
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_EQ(GameData::GetLoginAwardIndex(), 0);
    EXPECT_FALSE(GameData::GetLoginAwardGet());
    EXPECT_EQ(ButtonsShown(*window), (std::vector<std::string>{"Btn_Double", "Btn_GetItSmall"}));

    Click(*window, window->Btn_Double);
    WatchVideo("LoginDouble", true);
    EXPECT_EQ(GameData::GetCoin(), 60);
    EXPECT_EQ(GameData::GetLoginAwardIndex(), 1);
    ASSERT_NE(AwardShow(), nullptr);
    EXPECT_EQ(AwardShow()->Label_Value->text(), "+60");
    // Both presses are reported as step 2, the abandoned one too, while step 5 with 2 * 30 = 60
    // follows the rewarded video alone.
    EXPECT_EQ(tracked, (std::vector<std::vector<int>>{{0, 1, 0}, {2, 1, 0}, {2, 1, 0}, {5, 1, 60}}));
}

TEST_F(Login, TheNextDayInAdvanceThenEverythingCloses) {
    platform.rewardVideoReady = true;
    GameData::SetCoin(0);
    UILogin* window = Open(0);
    ASSERT_NE(window, nullptr);
    Click(*window, window->Btn_GetItSmall);
    EXPECT_EQ(GameData::GetCoin(), 30);
    TapAwardShowAway();
    Seconds(1.5);
    ASSERT_TRUE(window->m_Info && Shown(window->m_Info.Get()));
    EXPECT_EQ(window->m_Info->Label_Coin->text(), "30") << "the counter is back with the new total";
    ASSERT_EQ(ButtonsShown(*window), (std::vector<std::string>{"Btn_VideoGet", "Btn_NoThanks"}));
    EXPECT_TRUE(Current(*window->List_Item[1]));
    EXPECT_FALSE(Current(*window->List_Item[0]));

    Click(*window, window->Btn_VideoGet);
    WatchVideo("LoginVideoGet", true);
    EXPECT_EQ(GameData::GetCoin(), 30 + 50) << "the day in advance is not doubled";
    EXPECT_EQ(GameData::GetLoginAwardIndex(), 2) << "the cycle moves on by two in one day";
    TapAwardShowAway();
    EXPECT_TRUE(OpenNames().empty());
    // The report names day 1, on which the window was opened, though the 50 belong to the tile of
    // day 2.
    EXPECT_EQ(tracked.back(), (std::vector<int>{6, 1, 50}));
}

// Btn_NoThanks turns down the day in advance only; the day already collected stays, so the index
// remains 1.
TEST_F(Login, NoThanksClosesWithoutSaving) {
    UILogin* window = Open(0);
    ASSERT_NE(window, nullptr);
    Click(*window, window->Btn_GetItSmall);
    TapAwardShowAway();
    Click(*window, window->Btn_NoThanks);
    Frames(1);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::Login), nullptr);
    EXPECT_EQ(GameData::GetLoginAwardIndex(), 1);
    EXPECT_EQ(tracked.back(), (std::vector<int>{4, 1, 0}));
}

TEST_F(Login, TheMenuHandsOverToThisWindow) {
    // The hand-over needs both an uncollected award and a level index of at least 5.
    GameData::SetLevelIndex(5);
    GameData::SetLoginAwardGet(false);
    OpenMenu();
    Frames(1);
    EXPECT_NE(UIManager::Instance->GetOpenWindow<UILogin>(EUIName::Login), nullptr);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Login"});
}

}  // namespace
}  // namespace tw::game::test
