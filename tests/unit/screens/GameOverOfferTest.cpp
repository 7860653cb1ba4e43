/*
 * Ends levels with chosen results and checks which extra reward the game-over window offers, what
 * its video pays and where the player goes next. Small wins alternate between chest and turntable
 * through the static UIGameOver::NextWinType; a large haul or a bonus level offers a multiple of
 * the diamonds instead and leaves that turn untouched. Windows close and open over frames, so the
 * tests run some after CloseAll or a video before they look again.
 */
#include <algorithm>

#include "game/screens/UIAwardShow.h"
#include "game/screens/UITurntable.h"
#include "tests/unit/screens/GameOverTestScene.h"

namespace tw::game::test {
namespace {

using GameOverOffer = GameOverTestScene;
using WinType = UIGameOver::WinType;

TEST_F(GameOverOffer, WinsRotateChestTurntableChest) {
    // Collects the offers of three wins in a row, so the full turn and its restart are compared at
    // once.
    std::vector<std::vector<std::string>> offers;
    for (int round = 0; round < 3; ++round) {
        UIGameOver* window = Win(0);
        ASSERT_TRUE(window) << (problems.empty() ? "" : problems.front());
        offers.push_back(OffersShown(*window));
        EXPECT_EQ(Shown(window->RI_Chest), round != 1) << "the chest picture goes with the chest offer";
        EXPECT_EQ(static_cast<bool>(window->m_Chest), round != 1);
        CloseAll();
        Frames(1);
    }
    EXPECT_EQ(offers, (std::vector<std::vector<std::string>>{{"OpenChest"}, {"Turntable"}, {"OpenChest"}}));
    const std::vector<GameOverEvent>& events = GameOverTracking::LoggedEvents();
    std::vector<GameOverEvent> popups;
    for (const GameOverEvent& event : events) {
        if (event.name == "buttonPopup") popups.push_back(event);
    }
    // The first number is 0 when the offer is shown and 1 when it is clicked; the second is 1 for
    // the chest and 2 for the turntable.
    EXPECT_EQ(popups,
              (std::vector<GameOverEvent>{{"buttonPopup", {0, 1}}, {"buttonPopup", {0, 2}}, {"buttonPopup", {0, 1}}}));
}

TEST_F(GameOverOffer, ClosingDestroysTheChestModel) {
    UIGameOver* window = Win(0);
    ASSERT_TRUE(window && window->m_Chest);
    // A copy of the handle, since the window holding the original closes. It turns false once the
    // chest object is destroyed.
    const Handle<GameObject> chest = window->m_Chest;
    CloseAll();
    Frames(1);
    EXPECT_FALSE(chest);
}

TEST_F(GameOverOffer, ManyDiamondsOfferTenTimesAndKeepTheRotation) {
    // 28 is the smallest haul that brings the tenfold offer: 28 x 10 = 280 on the label. The 27 at
    // the end still gets the rotating one.
    UIGameOver* window = Win(0, 28);
    ASSERT_TRUE(window);
    EXPECT_EQ(OffersShown(*window), std::vector<std::string>{"MoreDiamond"});
    EXPECT_EQ(TextOf(window->Label_MoreDiamond), "+280");
    EXPECT_EQ(TextOf(window->Label_GetDiamond), "+28");
    EXPECT_FALSE(Shown(window->RI_Chest));
    EXPECT_EQ(UIGameOver::NextWinType, WinType::OpenChest) << "the rotation waits for a small win";
    CloseAll();
    Frames(1);
    EXPECT_EQ(OffersShown(*Win(0, 27)), std::vector<std::string>{"OpenChest"}) << "27 still rotates";
}

TEST_F(GameOverOffer, ABonusLevelOffersOnlyFiveTimes) {
    // 40 is above the 28 that brings the tenfold offer elsewhere, yet a bonus level still gives
    // five times: 40 x 5 = 200.
    const std::pair<int, std::string> cases[] = {{20, "+100"}, {40, "+200"}};
    for (const auto& [diamonds, bonusLabel] : cases) {
        Play(0);
        // Has to be set between Play and End: the level must be running to be marked, and the
        // offer is chosen when it ends.
        manager->m_CurrentLevel.IsBonusLevel = true;
        UIGameOver* window = End(true, diamonds);
        ASSERT_TRUE(window);
        EXPECT_EQ(OffersShown(*window), std::vector<std::string>{"MoreDiamond_Bonus"}) << diamonds;
        EXPECT_EQ(TextOf(window->Label_MoreDiamond_Bonus), bonusLabel);
        EXPECT_EQ(UIGameOver::NextWinType, WinType::OpenChest);
        CloseAll();
        Frames(1);
    }
}

TEST_F(GameOverOffer, TheTenTimesVideoPaysOnceAndMovesOn) {
    platform.rewardVideoReady = true;
    GameData::SetCoin(100);
    UIGameOver* window = Win(2, 28);
    ASSERT_TRUE(window);
    Click(*window, window->Btn_MoreDiamond);
    // A second click before the video is over must not lead to a second payment.
    Click(*window, window->Btn_MoreDiamond);
    WatchVideo("OverDoubleDiamond");
    Frames(1);
    // The win itself brings 28 and the video adds 280 on top, so 100 becomes 408. The same sum is
    // checked again after the award show closes, which must not pay once more.
    EXPECT_EQ(GameData::GetCoin(), 100 + 28 + 280) << "saved once, as the award show opens";
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::GameOver), nullptr);
    UIAwardShow* award = UIManager::Instance->GetOpenWindow<UIAwardShow>(EUIName::AwardShow);
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->NowAwardSource, UIAwardShow::AwardSource::DoubleDiamond);
    award->Close();
    Frames(1);
    EXPECT_EQ(GameData::GetCoin(), 100 + 28 + 280);
    EXPECT_EQ(manager->m_CurrentLevel.Index, 3) << "the next level starts once the award show closes";
}

TEST_F(GameOverOffer, AFailedVideoLeavesTheWindowAsItWas) {
    platform.rewardVideoReady = true;
    GameData::SetCoin(0);
    UIGameOver* window = Win(2, 28);
    ASSERT_TRUE(window);
    Click(*window, window->Btn_MoreDiamond);
    Frames(1);
    // The video's events are raised by hand with false for success, in the order of a real run:
    // started, then closed.
    platform.RaiseRewardVideoStarted("OverDoubleDiamond", false);
    platform.RaiseRewardVideoClosed("OverDoubleDiamond", false);
    Frames(1);
    // The 28 of the win are kept, and nothing is added for the failed video.
    EXPECT_EQ(GameData::GetCoin(), 28);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow<UIGameOver>(EUIName::GameOver), window);
    EXPECT_EQ(manager->m_CurrentLevel.Index, 2);
}

TEST_F(GameOverOffer, TheChestOpensOnItsClipThenPaysItsDiamonds) {
    platform.rewardVideoReady = true;
    GameData::SetCoin(0);
    UIGameOver* window = Win(0);
    ASSERT_TRUE(window && window->m_Chest);
    Click(*window, window->Btn_OpenChest);
    WatchVideo("OverOpenChest");
    EXPECT_FALSE(Shown(window->Root_Top.Get()));
    EXPECT_FALSE(Shown(window->Root_Bottom.Get()));
    EXPECT_TRUE(Shown(window->RI_Chest)) << "the chest stays in sight while it opens";
    // 20 is what the win paid. The chest's diamonds are already saved here, so leaving the game
    // during the clip would not lose them.
    EXPECT_EQ(GameData::GetCoin(), 20 + UIGameOver::kChestDiamonds) << "saved before the clip plays";
    Frames(2);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow<UIGameOver>(EUIName::GameOver), window);
    EXPECT_EQ(manager->m_CurrentLevel.Index, 0);
    // Long enough for the opening clip to end, after which the window gives way to the award show.
    Seconds(1.5);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::GameOver), nullptr);
    UIAwardShow* award = UIManager::Instance->GetOpenWindow<UIAwardShow>(EUIName::AwardShow);
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->NowAwardSource, UIAwardShow::AwardSource::ChestDiamond);
    EXPECT_EQ(GameData::GetCoin(), 20 + UIGameOver::kChestDiamonds) << "the award show does not pay again";
    award->Close();
    Frames(1);
    EXPECT_EQ(GameData::GetCoin(), 20 + UIGameOver::kChestDiamonds);
    // The level still was 0 while the chest opened; closing the award show is what moves on to the
    // next.
    EXPECT_EQ(manager->m_CurrentLevel.Index, 1);
}

TEST_F(GameOverOffer, TheRateButtonOpensTheStorePage) {
    UIGameOver* window = Win(2, 20);
    ASSERT_TRUE(window);
    window->ButtonEvent_Rate();
    // Counts whole strings equal to this call, so opening another page or opening the store twice
    // fails.
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(),
                         "OpenStorePage(" + UIGameOver::StorePageAddress() + ")"),
              1);
}

TEST_F(GameOverOffer, EachResultAsksForItsInterstitial) {
    GameData::SetLevelIndex(6);
    const std::pair<bool, EInserType> cases[] = {{true, EInserType::GameSuccess}, {false, EInserType::GameFail}};
    for (const auto& [win, placement] : cases) {
        // A value neither case expects, so a match shows that this very ending set it and not the
        // round before.
        AdsManager::m_InsertType = EInserType::GameReplay;
        Play(6);
        ASSERT_TRUE(End(win));
        EXPECT_EQ(AdsManager::m_InsertType, placement) << (win ? "win" : "loss");
        CloseAll();
        Frames(1);
    }
}

TEST_F(GameOverOffer, TheTurntableVideoLeavesForTheTurntableOrTheMenu) {
    platform.rewardVideoReady = true;
    // Uses up the chest's turn so that the next win offers the turntable.
    ASSERT_TRUE(Win(0));
    CloseAll();
    Frames(1);
    UIGameOver* window = Win(1);
    ASSERT_TRUE(window && Shown(window->Btn_Turntable));
    // The chest button is not on offer in this window; its click must not start a video whose
    // reward could not be given.
    Click(*window, window->Btn_OpenChest);
    EXPECT_EQ(Calls("PlayRewardVideo(OverOpenChest"), 0) << "no chest, no video";
    Click(*window, window->Btn_Turntable);
    EXPECT_EQ(GameOverTracking::LoggedEvents().back(), (GameOverEvent{"buttonPopup", {1, 2}}));
    WatchVideo("OverTurntable");
    Frames(1);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::GameOver), nullptr);
    const auto* wheel = UIManager::Instance->GetOpenWindow<UITurntable>(EUIName::Turntable);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->b_IsSpinning) << "the paid spin starts at once";
}

}  // namespace
}  // namespace tw::game::test
