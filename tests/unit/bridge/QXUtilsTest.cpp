/*
 * Tests the static QXUtils and GameServices calls the game uses against the platform and services
 * installed behind them. Requests go down to a fake that writes each one as a line of text,
 * answers come up from fields set on the fake, and its Raise methods send reports back through
 * QXUtils events. With no fake installed, the same calls must still give harmless answers. What is
 * installed is shared by the whole process, so the fixture holds a FreshGameState for each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/bridge/GameServices.h"
#include "game/bridge/QXUtils.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log output is swallowed during a test; TearDown takes this sink away again.
        Log::SetSink([](std::string_view, std::string_view) {});
    }
    void TearDown() override { Log::SetSink(nullptr); }

    tw::test::FreshGameState m_freshState;
};

TEST_F(BridgeTest, EveryRequestReachesTheInstalledPlatform) {
    // Creating the fake is all a test does to install it: the static calls below then end up in
    // bridge.platform.
    tw::test::FakeBridge bridge;
    QXUtils::Start("com.example.tumblewick");
    QXUtils::SetKestrelNativeAndroidVersion(3);
    // Only the placement name and the vertical position reach the recorded call: ADPOS_Y_TOP
    // becomes "Top" and ADPOS_Y_BOTTOM "Bottom". An empty placement is passed on as it is.
    QXUtils::ShowAds("menu", QXUtils::ADSIZE_BANNER_AUTO, QXUtils::ADPOS_X_CENTER, QXUtils::ADPOS_Y_TOP);
    QXUtils::ShowAds("", QXUtils::ADSIZE_BANNER_AUTO, QXUtils::ADPOS_X_CENTER, QXUtils::ADPOS_Y_BOTTOM);
    EXPECT_TRUE(QXUtils::IsAdsVisible());
    QXUtils::HideAds();
    EXPECT_FALSE(QXUtils::IsAdsVisible());
    // One entry point serves several actions, and the constant picks the platform call: this one
    // becomes ShowInterstitial(), the next ConfirmQuit().
    QXUtils::CallAction_Void(QXUtils::ACTION_VOID_SHOW_INTERSTITIAL, "");
    QXUtils::CallAction_Void(QXUtils::ACTION_VOID_CONFIRM_QUIT, "");
    (void)QXUtils::IsGetFreeRewardVideoReady(QXUtils::RewardVideoRequest::CheckOnly, "skin");
    (void)QXUtils::IsGetFreeRewardVideoReady(QXUtils::RewardVideoRequest::LoadIfMissing, "skin");
    QXUtils::PlayGetFreeRewardVideo("skin", QXUtils::EarnedFlag::Keep);
    QXUtils::setGDPRAdsConsent(true);
    QXUtils::RegisterNotification();
    QXUtils::ClearAllLocalNotifications();
    QXUtils::AddCommonLocalNotifications("tomorrow", "a|||b", "c");
    QXUtils::SharePhoto("shot.png", "look", "Tumblewick");
    QXUtils::FirstTimeRating("Rate", "Like it?", "https://example.com/app");
    QXUtils::PlayUIImpactFeedback(2);

    // The list holds requests in the order they were made. Plain questions leave no line: of the
    // two about the reward video, CheckOnly adds nothing and LoadIfMissing adds
    // LoadRewardVideo(skin). The impact feedback is kept apart, in impacts.
    EXPECT_EQ(bridge.platform.calls, (std::vector<std::string>{
                                         "Start(com.example.tumblewick)",
                                         "AnnounceCallVersion(3)",
                                         "ShowBanner(menu, Top)",
                                         "ShowBanner(, Bottom)",
                                         "HideBanner()",
                                         "ShowInterstitial()",
                                         "ConfirmQuit()",
                                         "LoadRewardVideo(skin)",
                                         "PlayRewardVideo(skin, Keep)",
                                         "PassAdvertConsent(true)",
                                         "RegisterNotifications()",
                                         "ClearNotifications()",
                                         "ScheduleNotifications(tomorrow, a|||b, c)",
                                         "SharePhoto(shot.png, look, Tumblewick)",
                                         "PromptRating(Rate, Like it?, https://example.com/app)",
                                     }));
    EXPECT_EQ(bridge.platform.impacts, std::vector<int>{2});
}

TEST_F(BridgeTest, AnswersComeFromTheInstalledPlatform) {
    tw::test::FakeBridge bridge;
    tw::test::FakePlatform& platform = bridge.platform;
    platform.interstitialReady = true;
    platform.rewardVideoReady = true;
    platform.earnedRewards = {"skin"};
    platform.deviceId = "0123456789abcdef";
    platform.deviceType = "iPhoneX";
    platform.wifi = false;

    EXPECT_TRUE(QXUtils::IsInterstitialReady());
    EXPECT_TRUE(QXUtils::IsGetFreeRewardVideoReady(QXUtils::RewardVideoRequest::CheckOnly, "skin"));
    EXPECT_TRUE(QXUtils::IsGetFreeUnlocked("skin"));
    // EarnedFlag::Clear removes the "skin" reward set above before the new video has earned
    // anything, so the unlocked answer turns from true to false.
    QXUtils::PlayGetFreeRewardVideo("skin", QXUtils::EarnedFlag::Clear);
    EXPECT_FALSE(QXUtils::IsGetFreeUnlocked("skin")) << "a video that starts afresh has earned nothing yet";

    EXPECT_EQ(QXUtils::GetDeviceUID(), "0123456789abcdef");
    EXPECT_EQ(QXUtils::GetDeviceOSFullname(), platform.operatingSystem);
    EXPECT_EQ(QXUtils::GetDerurerOZStyleDeviceType(), platform.deviceModel);
    EXPECT_EQ(QXUtils::GetChannelName(), platform.channel);
    EXPECT_EQ(QXUtils::GetDeviceType(), "iPhoneX");

    // Network and wifi are separate answers: with wifi off the device still counts as online.
    EXPECT_TRUE(QXUtils::IsNetworkAvailable());
    EXPECT_FALSE(QXUtils::IsWifiNetworkAvailable());
    // This overrides the platform: the fake still has its network, but the game is told there is
    // none.
    QXUtils::SetForcedOffline(true);
    EXPECT_FALSE(QXUtils::IsNetworkAvailable());

    EXPECT_EQ(QXUtils::GetGDPRAdsConsent(), GDPRConsentStatus::HAS_USER_CONSENT);
    // The consent status and the player's own answer are two values. Changing the status reaches
    // the platform but leaves the answer unset.
    QXUtils::SetGDPRAdsConsentStatus(GDPRConsentStatus::NO_USER_CONSENT);
    EXPECT_EQ(platform.consentStatus, GDPRConsentStatus::NO_USER_CONSENT);
    EXPECT_EQ(QXUtils::GDPRAdsConsent(), std::nullopt);
    QXUtils::setGDPRAdsConsent(false);
    // The optional keeps "not asked" apart from "refused": nullopt does not equal false, so this
    // passes only once a refusal is stored.
    EXPECT_EQ(QXUtils::GDPRAdsConsent(), false);
}

TEST_F(BridgeTest, ThePlatformsReportsReachTheEventsUntilItIsUninstalled) {
    // Declared before the subscriptions, whose handlers write to it, so it outlives them.
    std::vector<std::string> heard;
    // The handlers are attached before a platform is installed. The events belong to QXUtils, so
    // whichever platform is installed later reports to the same listeners.
    const Subscription started = QXUtils::onInterstitialStart.Subscribe([&] { heard.push_back("interstitial start"); });
    const Subscription stopped = QXUtils::onInterstitialStop.Subscribe([&] { heard.push_back("interstitial stop"); });
    const Subscription videoStarted =
        QXUtils::OnGetFreeRewardVideoStart.Subscribe([&](const std::string& placement, bool earned) {
            heard.push_back("video start " + placement + " " + (earned ? "1" : "0"));
        });
    const Subscription videoClosed =
        QXUtils::OnGetFreeRewardVideoClose.Subscribe([&](const std::string& placement, bool earned) {
            heard.push_back("video close " + placement + " " + (earned ? "1" : "0"));
        });
    const Subscription clicked = QXUtils::onAdsClick.Subscribe(
        [&](QXUtils::AdsKind kind) { heard.push_back("click " + std::to_string(static_cast<int>(kind))); });

    tw::test::FakeBridge bridge;
    tw::test::FakePlatform& platform = bridge.platform;
    platform.RaiseInterstitialStarted();
    platform.RaiseInterstitialStopped();
    platform.RaiseRewardVideoStarted("skin", false);
    platform.RaiseRewardVideoClosed("skin", true);
    platform.RaiseAdvertClicked(QXUtils::AdsKind::RewardVideo);
    // Each report arrives once and in order. The digit after a placement is its earned flag, so
    // "skin 0" at the start turns into "skin 1" at the close; "click 3" is the number of
    // AdsKind::RewardVideo.
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial start", "interstitial stop", "video start skin 0",
                                               "video close skin 1", "click 3"}));

    tw::test::FakePlatform later;
    tw::test::FakeGameServices laterServices;
    // Installing over a platform already in place must first take the listener off the old one, or
    // both would report to the game.
    Bridge::Install(later, laterServices);
    EXPECT_FALSE(platform.HasListener()) << "a replaced platform reports no more";
    EXPECT_TRUE(later.HasListener());
    // Called while later still exists, so the bridge is not left pointing at a fake that has gone
    // out of scope.
    Bridge::Uninstall();
    EXPECT_FALSE(later.HasListener());
}

TEST_F(BridgeTest, WithNothingInstalledTheGameSeesAnOfflineDesktopWithoutServices) {
    EXPECT_FALSE(QXUtils::IsNetworkAvailable());
    EXPECT_FALSE(QXUtils::IsWifiNetworkAvailable());
    EXPECT_FALSE(QXUtils::IsAdsVisible());
    EXPECT_FALSE(QXUtils::IsInterstitialReady());
    // Asking to load as well changes nothing here, since no platform is there to load a video.
    EXPECT_FALSE(QXUtils::IsGetFreeRewardVideoReady(QXUtils::RewardVideoRequest::LoadIfMissing, "skin"));
    EXPECT_EQ(QXUtils::GetDeviceType(), "Desktop");
    EXPECT_EQ(QXUtils::GetGDPRAdsConsent(), GDPRConsentStatus::HAS_USER_CONSENT);

    const std::string id = QXUtils::GetDeviceUID();
    EXPECT_EQ(id.size(), 32u);
    // No position is found outside the given set, so the 32 characters are all lowercase
    // hexadecimal digits.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(QXUtils::GetDeviceUID(), id) << "one identifier for the run";

    EXPECT_FALSE(GameServices::SignIn());
    // Sign-in has just failed, so the score is dropped and the list below stays empty.
    GameServices::ReportScore(kLeaderboardPlays, 4);
    EXPECT_TRUE(GameServices::ReportedScores().empty());

    // A reset comes back to a fresh stand-in: settings made on the old one are gone.
    QXUtils::setGDPRAdsConsent(true);
    QXUtils::SetGDPRAdsConsentStatus(GDPRConsentStatus::NO_USER_CONSENT);
    tw::test::ResetGameState();
    EXPECT_EQ(QXUtils::GDPRAdsConsent(), std::nullopt);
    EXPECT_EQ(QXUtils::GetGDPRAdsConsent(), GDPRConsentStatus::HAS_USER_CONSENT);
}

TEST_F(BridgeTest, GameServicesGoToTheInstalledBackend) {
    tw::test::FakeBridge bridge;
    // Reported before signing in, so it must be missing from ReportedScores below.
    GameServices::ReportScore(kLeaderboardPlays, 1);
    EXPECT_TRUE(GameServices::SignIn());
    EXPECT_TRUE(GameServices::IsSignedIn());
    GameServices::ReportScore(kLeaderboardLevelsReached, 12);
    GameServices::SignOut();
    EXPECT_FALSE(GameServices::IsSignedIn());
    EXPECT_EQ(GameServices::ReportedScores(),
              (std::vector<ReportedScore>{{std::string(kLeaderboardLevelsReached), 12}}));
    // The backend was offered both scores and took one. The refusal of the early score therefore
    // happens in the backend, not in GameServices.
    EXPECT_EQ(bridge.gameServices.offered.size(), 2u);

    // A failing backend must come through as false, even after an earlier sign-in worked.
    bridge.gameServices.signInSucceeds = false;
    EXPECT_FALSE(GameServices::SignIn());
}

}  // namespace
}  // namespace tw::game
