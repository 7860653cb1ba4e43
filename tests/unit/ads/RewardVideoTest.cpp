/*
 * Follows a reward video from the request to its close handler. ShowRewardAds either refuses, with
 * a tip and a record, or passes the placement's name to the platform and keeps the handlers for
 * the reports that come back. The tests raise those reports by hand and put names into
 * `earnedRewards` to stand for a video watched to its end. That set decides the reward at the
 * close, not the flag that comes with the report. A later request replaces the handlers of the
 * earlier one.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdsTestScene.h"

namespace tw::game::test {
namespace {

using RewardVideo = AdsTestScene;

constexpr int kLoginDouble = static_cast<int>(ERewardVideoType::LoginDouble);

// One reason for a refusal: `network` and `ready` set up the platform, `tip` is the text the
// player sees, and `failure` is the reason kept in the record.
struct Unavailable {
    const char* name;
    bool network;
    bool ready;
    const char* tip;
    const char* failure;
};

class NoRewardVideo : public AdsTestScene, public ::testing::WithParamInterface<Unavailable> {};

TEST_P(NoRewardVideo, TellsThePlayerWhyAndNeverDecidesTheReward) {
    const Unavailable when = GetParam();
    platform.network = when.network;
    platform.wifi = when.network;
    platform.rewardVideoReady = when.ready;
    int opened = 0;
    int closed = 0;
    // The handlers are, in order, for the start, for the close with its verdict, and for a refused
    // request. A refusal runs the last one once and leaves the close handler alone, so a caller
    // that waits for a verdict gets none.
    EXPECT_FALSE(AdsManager::ShowRewardAds(
        ERewardVideoType::ShopDiamond, {}, [&](bool) { ++closed; }, [&] { ++opened; }));
    Frames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(TipsShown(), std::vector<std::string>{when.tip});
    EXPECT_EQ(Calls("PlayRewardVideo(ShopDiamond, Clear)"), 0);
    // The checks below index the first record, so the test has to stop here if there is none.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].eventName, "rewardedVideo");
    EXPECT_EQ(Records()[0].action, 3);
    EXPECT_EQ(Records()[0].origin, static_cast<int>(ERewardVideoType::ShopDiamond));
    EXPECT_EQ(Records()[0].failure, when.failure);
}

// The tips are the English texts of ids "1030" and "1032".
INSTANTIATE_TEST_SUITE_P(
    Reasons, NoRewardVideo,
    ::testing::Values(
        Unavailable{"NoNetwork", false, true, "No network connection. Please try again later.", "NetworkNotReachable"},
        Unavailable{"NothingLoaded", true, false, "No video is ready yet. Please try again later.", "NotReady"}),
    [](const ::testing::TestParamInfo<Unavailable>& each) { return std::string(each.param.name); });

TEST_F(RewardVideo, AWatchedVideoRewardsOnceThroughTheBridgesVerdict) {
    platform.rewardVideoReady = true;
    platform.earnedRewards = {"LoginDouble"};  // an earlier video's reward, forgotten at the start
    int starts = 0;
    std::vector<bool> closes;
    ASSERT_TRUE(AdsManager::ShowRewardAds(
        ERewardVideoType::LoginDouble, [&] { ++starts; }, [&](bool success) { closes.push_back(success); }));
    EXPECT_EQ(platform.calls.back(), "PlayRewardVideo(LoginDouble, Clear)");
    EXPECT_TRUE(platform.earnedRewards.empty());

    Frames(1);
    platform.RaiseRewardVideoStarted("LoginDouble", false);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameData::KEY_WATCH_VIDEO_TIMES), 1) << "the watched video counts";
    Frames(30);
    // The name is in the set and the reported flag is false, yet the verdict is true. The next
    // test turns this round: no name, a true flag, and a false verdict.
    platform.earnedRewards.insert("LoginDouble");
    platform.RaiseRewardVideoClosed("LoginDouble", false);  // the reported flag is not the verdict
    EXPECT_EQ(closes, std::vector<bool>{true});

    // With the handlers gone these reports still add records. The name is still in
    // `earnedRewards`, so the second close is recorded as action 2 again and not as a cancel.
    platform.RaiseRewardVideoStarted("LoginDouble", true);
    platform.RaiseRewardVideoClosed("LoginDouble", true);
    EXPECT_EQ(starts, 1) << "the handlers are cleared after use";
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(Records(), (std::vector<AdsRecord>{
                             Record("rewardedVideo", 1, kLoginDouble), Record("rewardedVideo", 2, kLoginDouble),
                             Record("rewardedVideo", 1, kLoginDouble), Record("rewardedVideo", 2, kLoginDouble)}));
    EXPECT_TRUE(TipsShown().empty());
}

TEST_F(RewardVideo, AVideoClosedEarlyIsACancelAndNoReward) {
    platform.rewardVideoReady = true;
    // Starting empty tells a close handler that never ran from one that ran with false.
    std::optional<bool> verdict;
    ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::KeyGet, {}, [&](bool success) { verdict = success; }));
    Frames(1);
    platform.RaiseRewardVideoStarted("KeyGet", false);
    Frames(1);
    platform.RaiseRewardVideoClosed("KeyGet", true);
    EXPECT_EQ(verdict, false);
    constexpr int kKeyGet = static_cast<int>(ERewardVideoType::KeyGet);
    // A close without the reward is recorded as action 3 with "UserCancel", where an earned one
    // gets action 2.
    EXPECT_EQ(Records(), (std::vector<AdsRecord>{Record("rewardedVideo", 1, kKeyGet),
                                                 Record("rewardedVideo", 3, kKeyGet, "UserCancel")}));
    // 0.05 is the clock in seconds: three frames of 1/60, one from the fixture and two from this
    // test.
    EXPECT_TRUE(Logged("$$$$$===OnRewardAdsClose: KeyGet===False0.05===0")) << debugLines.back();
}

TEST_F(RewardVideo, ALaterRequestTakesOverTheReports) {
    platform.rewardVideoReady = true;
    int firstCloses = 0;
    std::vector<bool> closes;
    ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::OverOpenChest, {}, [&](bool) { ++firstCloses; }));
    ASSERT_TRUE(
        AdsManager::ShowRewardAds(ERewardVideoType::UIThemeGet, {}, [&](bool success) { closes.push_back(success); }));
    Frames(1);
    platform.earnedRewards.insert("UIThemeGet");
    // No start is raised, so the close leaves the single record expected below, under the later
    // request's placement.
    platform.RaiseRewardVideoClosed("UIThemeGet", true);
    EXPECT_EQ(firstCloses, 0);
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(Records(),
              std::vector<AdsRecord>{Record("rewardedVideo", 2, static_cast<int>(ERewardVideoType::UIThemeGet))});
}

TEST_F(RewardVideo, ARequestFromACloseHandlerKeepsItsOwnHandler) {
    platform.rewardVideoReady = true;
    std::vector<std::string> closes;
    // The inner request stores a new close handler while the first one is still running.
    // AdsManager must therefore let go of the old handler before calling it; if it cleared the
    // handler afterwards, the new one would be lost and the list would end at "double".
    ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::LoginDouble, {}, [&](bool) {
        closes.emplace_back("double");
        AdsManager::ShowRewardAds(ERewardVideoType::LoginVideoGet, {}, [&](bool) { closes.emplace_back("claim"); });
    }));
    platform.RaiseRewardVideoClosed("LoginDouble", false);
    Frames(1);
    platform.RaiseRewardVideoClosed("LoginVideoGet", false);
    EXPECT_EQ(closes, (std::vector<std::string>{"double", "claim"}));
}

TEST_F(RewardVideo, EachPlacementTagsItsVideoWithItsName) {
    platform.rewardVideoReady = true;
    // The name is what the platform sends back in its reports and what `earnedRewards` is searched
    // for, so it must match to the letter, `SmalLevelRevive` included.
    const std::vector<std::pair<ERewardVideoType, std::string>> placements = {
        {ERewardVideoType::InGameSkip, "InGameSkip"},
        {ERewardVideoType::FailSkip, "FailSkip"},
        {ERewardVideoType::ShopDiamond, "ShopDiamond"},
        {ERewardVideoType::OverDoubleDiamond, "OverDoubleDiamond"},
        {ERewardVideoType::OverOpenChest, "OverOpenChest"},
        {ERewardVideoType::OverTurntable, "OverTurntable"},
        {ERewardVideoType::TurntableTurnMore, "TurntableTurnMore"},
        {ERewardVideoType::SmalLevelRevive, "SmalLevelRevive"},
        {ERewardVideoType::KeyGet, "KeyGet"},
        {ERewardVideoType::LoginDouble, "LoginDouble"},
        {ERewardVideoType::LoginVideoGet, "LoginVideoGet"},
        {ERewardVideoType::OverThemeGet, "OverThemeGet"},
        {ERewardVideoType::UIThemeGet, "UIThemeGet"},
    };
    for (const auto& [placement, name] : placements) {
        // The requests follow one another in the same frame with no close between them, and all
        // must pass: the interstitial's cool-down does not apply to reward videos.
        ASSERT_TRUE(AdsManager::ShowRewardAds(placement, {}, {}));
        EXPECT_EQ(platform.calls.back(), "PlayRewardVideo(" + name + ", Clear)");
    }
}

}  // namespace
}  // namespace tw::game::test
