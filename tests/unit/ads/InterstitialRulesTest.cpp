/*
 * Covers when AdsManager lets an interstitial through: the level gate, the cool-down after
 * start-up and after a close, the consents that switch the cool-down on, and the network check.
 * The tests move a simulated clock with Wait and Frames, request an advert, and raise the
 * platform's start and stop reports by hand. Outcomes are read from the platform calls, the advert
 * records and the debug lines. The fixture has already run one frame, so the clock stands at 1/60
 * second when a test body begins.
 */
#include <vector>

#include "AdsTestScene.h"

namespace tw::game::test {
namespace {

using InterstitialRules = AdsTestScene;

constexpr int kGameSuccess = static_cast<int>(EInserType::GameSuccess);

TEST_F(InterstitialRules, OnlyPlayersFromLevelFiveOnSeeThem) {
    platform.interstitialReady = true;
    Wait(10.0);
    // The fixture has already saved level index 5, so the lower value is written straight to the
    // preferences instead of through SetLevelIndex.
    PlayerPrefs::SetInt(GameData::KEY_LEVEL_INDEX, 4);  // the saved index only ever rises in play
    EXPECT_FALSE(AdsManager::ShowInsertAds(EInserType::GameSuccess));
    EXPECT_TRUE(Records().empty()) << "a player below the gate leaves no record";
    EXPECT_EQ(Calls("ShowInterstitial()"), 0);

    PlayerPrefs::SetInt(GameData::KEY_LEVEL_INDEX, 5);
    EXPECT_TRUE(AdsManager::ShowInsertAds(EInserType::GameSuccess));
    EXPECT_EQ(Calls("ShowInterstitial()"), 1);
    EXPECT_TRUE(Records().empty()) << "a request that shows is recorded when the platform reports";
}

TEST_F(InterstitialRules, EveryRequestOfTheFirstTenSecondsMeetsTheCoolDown) {
    platform.interstitialReady = true;
    // With the fixture's frame the clock reads about 9.92 seconds here, and the six frames further
    // down bring it to about 10.02.
    Wait(9.9);
    EXPECT_FALSE(AdsManager::ShowInsertAds(EInserType::GameReplay));
    EXPECT_FALSE(AdsManager::ShowInsertAds(EInserType::GameFail));
    // Action 3 is a refusal and carries its reason; 2 and 7 are the numbers of GameReplay and
    // GameFail.
    EXPECT_EQ(Records(), (std::vector<AdsRecord>{Record("interstitial", 3, 2, "Cooldown"),
                                                 Record("interstitial", 3, 7, "Cooldown")}));
    EXPECT_EQ(Calls("ShowInterstitial()"), 0);
    Frames(6);  // past ten seconds since start-up
    EXPECT_TRUE(AdsManager::ShowInsertAds(EInserType::GameFail));
    EXPECT_EQ(Calls("ShowInterstitial()"), 1);
}

// One row of consents, with `held` telling whether the request five seconds after a close is
// expected to be refused.
struct Consent {
    const char* name;
    bool ads;
    bool analytics;
    bool held;
};

class InterstitialCoolDown : public AdsTestScene, public ::testing::WithParamInterface<Consent> {};

TEST_P(InterstitialCoolDown, HoldsARequestFiveSecondsAfterACloseOnlyWithBothConsents) {
    const Consent consent = GetParam();
    platform.interstitialReady = true;
    Wait(10.0);
    ASSERT_TRUE(AdsManager::ShowInsertAds(EInserType::GameSuccess));
    Frames(1);
    platform.RaiseInterstitialStarted();
    // The start comes at about 10 seconds and the close at about 30. The next request, at about
    // 35, is 25 seconds after the start but only 5 after the close, so a cool-down counted from
    // the start would show up as a failure in the "Both" row.
    Wait(20.0);  // a long advert: the close is what counts
    platform.RaiseInterstitialStopped();
    Wait(5.0);

    // The consents change only now, so the first advert runs the same way in each row and just the
    // second request depends on them.
    GameData::SetGDPR_ADS(consent.ads);
    GameData::SetGDPR_Analytics(consent.analytics);
    EXPECT_EQ(AdsManager::ShowInsertAds(EInserType::InGameReturn), !consent.held);
    EXPECT_EQ(Calls("ShowInterstitial()"), consent.held ? 1 : 2);
    // Action 1 is the start and 2 the close, both under the first request's placement. A held
    // request adds action 3 with 6, the number of InGameReturn.
    std::vector<AdsRecord> expected{Record("interstitial", 1, kGameSuccess), Record("interstitial", 2, kGameSuccess)};
    if (consent.held) expected.push_back(Record("interstitial", 3, 6, "Cooldown"));
    EXPECT_EQ(Records(), expected);
}

INSTANTIATE_TEST_SUITE_P(Consents, InterstitialCoolDown,
                         ::testing::Values(Consent{"Both", true, true, true},
                                           Consent{"NoAnalytics", true, false, false},
                                           Consent{"NoAdvertising", false, true, false}),
                         [](const ::testing::TestParamInfo<Consent>& each) { return std::string(each.param.name); });

TEST_F(InterstitialRules, ARequestThatShowedNothingDoesNotStartTheCoolDown) {
    Wait(10.0);
    EXPECT_TRUE(AdsManager::ShowInsertAds(EInserType::GameSuccess)) << "asked, though nothing is loaded";
    EXPECT_EQ(Calls("ShowInterstitial()"), 0);
    platform.interstitialReady = true;
    // Two seconds is well inside a cool-down, so the second request could not pass if the first
    // had started one.
    Wait(2.0);
    EXPECT_TRUE(AdsManager::ShowInsertAds(EInserType::GameSuccess));
    EXPECT_EQ(Calls("ShowInterstitial()"), 1);
    EXPECT_TRUE(Records().empty());
}

TEST_F(InterstitialRules, WithoutNetworkTheRequestIsRefusedAfterTheCoolDownCheck) {
    platform.interstitialReady = true;
    platform.network = false;
    platform.wifi = false;
    // At this early time both reasons apply and the record names the cool-down; after the wait
    // only the missing network is left.
    EXPECT_FALSE(AdsManager::ShowInsertAds(EInserType::GameFail));
    Wait(10.0);
    EXPECT_FALSE(AdsManager::ShowInsertAds(EInserType::GameFail));
    EXPECT_EQ(Calls("ShowInterstitial()"), 0);
    // These records are written out in full because Record() fills in "wifi" as the network.
    EXPECT_EQ(Records(), (std::vector<AdsRecord>{{"interstitial", 3, 7, "Cooldown", "none"},
                                                 {"interstitial", 3, 7, "NetworkNotReachable", "none"}}));
}

TEST_F(InterstitialRules, ReportsGoToTheLatestRequestAndItsHandlersRunOnce) {
    platform.interstitialReady = true;
    Wait(10.0);
    int firstStarts = 0;
    int starts = 0;
    int closes = 0;
    ASSERT_TRUE(AdsManager::ShowInsertAds(EInserType::GameReplay, [&] { ++firstStarts; }));
    // The second request passes in the same frame because the cool-down counts from what the
    // platform reports, and nothing has been reported for the first one yet.
    ASSERT_TRUE(AdsManager::ShowInsertAds(
        EInserType::GameFail, [&] { ++starts; }, [&] { ++closes; }));
    Frames(1);
    platform.RaiseInterstitialStarted();
    platform.RaiseInterstitialStarted();
    Frames(1);
    platform.RaiseInterstitialStopped();
    platform.RaiseInterstitialStopped();
    EXPECT_EQ(firstStarts, 0) << "replaced by the later request";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(closes, 1);
    // A repeated report still adds a record; only the handlers are limited to one run.
    EXPECT_EQ(Records(), (std::vector<AdsRecord>{Record("interstitial", 1, 7), Record("interstitial", 1, 7),
                                                 Record("interstitial", 2, 7), Record("interstitial", 2, 7)}));
}

TEST_F(InterstitialRules, EachStepIsLoggedWithTheTimes) {
    platform.interstitialReady = true;
    // The fixture's frame took 1/60 second, so this wait brings the clock to the 11 seconds
    // expected in the log line.
    Wait(11.0 - 1.0 / 60.0);
    ASSERT_TRUE(AdsManager::ShowInsertAds(EInserType::GameSuccess));
    EXPECT_TRUE(Logged("$$$$$===ShowInsertAds= GameSuccess===11==Time_Last_InsertAds=0")) << debugLines.back();
    Wait(1.5);
    platform.RaiseInterstitialStarted();
    EXPECT_TRUE(Logged("$$$$$===OnInserAdsStart= GameSuccess===12.5==Time_Last_InsertAds=0")) << debugLines.back();
    Wait(2.0);
    platform.RaiseInterstitialStopped();
    // The last time is printed before the step updates it: the start line at 12.5 still shows 0,
    // and the close line shows the 12.5 that the start set.
    EXPECT_TRUE(Logged("$$$$$===OnInserAdsClose= GameSuccess===14.5==Time_Last_InsertAds=12.5")) << debugLines.back();
}

}  // namespace
}  // namespace tw::game::test
