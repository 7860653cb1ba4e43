/*
 * Runs the desktop platform's adverts, dialogs and leaderboard through the same bridge calls the
 * game makes, and checks what the player sees and what the game is told. A test calls QXUtils or
 * the platform, steps frames, taps buttons by their path in the interface, and reads the reports
 * gathered by the fixture. Reports are stamped with the frame number, because the rule under test
 * is that an event reaches the game in the frame after it happened, never inside the call. The log
 * sink, preferences, reserved screen area and bridge are shared by the process, so the fixture
 * sets them up and clears them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/ReservedScreenArea.h"
#include "game/bridge/BridgeInstallation.h"
#include "game/bridge/GameServices.h"
#include "game/bridge/QXUtils.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopPlatform.h"
#include "tests/support/ResetGame.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::platform {
namespace {

using game::QXUtils;

// Paths of buttons in the overlay's object tree. The quit, rating, leaderboard and close-video
// dialogs are all answered through the same two buttons, so a tap alone does not tell which dialog
// was open.
constexpr const char* kVideoClose = "AdvertOverlay/RewardVideo/Btn_Close";
constexpr const char* kInterstitialClose = "AdvertOverlay/Interstitial/Btn_Close";
constexpr const char* kYes = "AdvertOverlay/Dialog/Panel/Btn_Yes";
constexpr const char* kNo = "AdvertOverlay/Dialog/Panel/Btn_No";

/// A play area under the interface that counts the presses reaching it.
class PlayArea final : public PressReceiver {
public:
    // Takes a press at any position, so a count of zero means that something above it took the
    // press.
    bool AcceptsPress(Vector2) override { return true; }
    void OnPointerDown(const PressEvent&) override { ++presses; }
    int presses = 0;
};

/// The desktop platform with its simulated adverts on the real bridge, in a headless
/// runtime with the interface's input, a one-second video, a one-second close
/// delay and two seconds to load the next advert. Every report the bridge raises is written down with its frame.
class DesktopAdvertsTest : public ::testing::Test {
protected:
    // Puts the simulated adverts, the input and the listeners in place before the test body
    // starts. The durations are short enough that a test needs only some dozens of frames.
    DesktopAdvertsTest() {
        Log::SetSink([](std::string_view, std::string_view) {});
        Screen::SetSize(540, 960);
        // Asked through a callback, so a test can go offline midway by changing m_online.
        m_platform.SetAdvertReachability([this] { return m_online; });
        AdvertSettings settings;
        settings.videoSeconds = 1.0;
        settings.interstitialCloseSeconds = 1.0;
        settings.loadSeconds = 2.0;
        m_platform.ConfigureAdverts(settings);
        // The low order puts the play area beneath the interface, so it sees only presses the
        // interface lets through.
        m_input.AddReceiver(m_playArea, -1000);
        m_runtime.AddSystem(m_input);
        m_runtime.AddSystem(m_interface);
        m_platform.ShowOverlay(OverlayLanguage::English, [this] { return m_services.BestScoreLines(); });
        m_services.SetLeaderboardWindow([this] { m_platform.ShowLeaderboard(); });
        m_heard.push_back(QXUtils::onInterstitialStart.Subscribe([this] { Heard("interstitial start"); }));
        m_heard.push_back(QXUtils::onInterstitialStop.Subscribe([this] { Heard("interstitial stop"); }));
        m_heard.push_back(QXUtils::OnGetFreeRewardVideoStart.Subscribe(
            [this](const std::string& key, bool earned) { Heard("video start " + key + (earned ? " earned" : "")); }));
        m_heard.push_back(QXUtils::OnGetFreeRewardVideoClose.Subscribe(
            [this](const std::string& key, bool earned) { Heard("video close " + key + (earned ? " earned" : "")); }));
        // The kind is written as its number, so a click reads like "click 3 @12".
        m_heard.push_back(QXUtils::onAdsClick.Subscribe(
            [this](AdsKind kind) { Heard("click " + std::to_string(static_cast<int>(kind))); }));
        // One frame has already run when a test starts, so tests work from FrameNow and not from
        // fixed frame numbers.
        Frame();
    }
    ~DesktopAdvertsTest() override {
        // The input and the interface are declared after the runtime and destroyed before it, so
        // the runtime must let go of them here.
        m_runtime.RemoveSystem(m_interface);
        m_runtime.RemoveSystem(m_input);
        ReservedScreenArea::Set({});
        // The quit test attaches a store that lives in its own body, so the pointer must not stay
        // behind for the next test.
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
    }

    // Stamps the report with the frame being run, as in "interstitial stop @75". At builds the
    // same text, so one comparison checks both the event and its frame.
    void Heard(const std::string& report) {
        m_reports.push_back(report + " @" + std::to_string(m_runtime.clock().frameCount()));
    }
    std::string At(const std::string& report, uint64_t frame) const { return report + " @" + std::to_string(frame); }
    uint64_t FrameNow() const { return m_runtime.clock().frameCount(); }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) m_runtime.Frame(1.0 / 60.0);
    }
    /// Runs frames until the covering advert has gone; returns the frame it went in.
    uint64_t FramesUntilUncovered() {
        // The limit of 600 frames, ten seconds, turns an advert that never closes into a failed
        // check instead of an endless loop.
        for (int i = 0; i < 600 && m_platform.adverts().screen() != AdvertScreen::None; ++i) Frame();
        EXPECT_EQ(m_platform.adverts().screen(), AdvertScreen::None);
        return FrameNow();
    }
    // Runs one frame after the tap so that its effect is in place on return. ASSERT_TRUE leaves
    // just this helper, so after a failed tap the test itself goes on.
    void Tap(const char* path) {
        const Result<void> tapped = m_interface.Tap(path);
        ASSERT_TRUE(tapped) << tapped.error();
        Frame();
    }
    void PlayVideo() { QXUtils::PlayGetFreeRewardVideo("LoginDouble", EarnedFlag::Clear); }

    // Declared first, so it is built before the platform and the bridge and destroyed after all
    // the other members.
    test::FreshGameState m_fresh;
    bool m_online = true;
    DesktopPlatform m_platform;
    DesktopGameServices m_services;
    // Holds on to the platform and the services, so it has to come after both.
    game::BridgeInstallation m_bridge{m_platform, m_services};
    Runtime m_runtime;
    InputSystem m_input;
    InterfaceInput m_interface{m_runtime.world(), m_input};
    PlayArea m_playArea;
    std::vector<Subscription> m_heard;
    std::vector<std::string> m_reports;
};

TEST_F(DesktopAdvertsTest, AVideoWatchedToTheEndEarnsItsRewardAndSaysSoTheFrameAfter) {
    // With game time stopped the video must still run to its end, so its countdown cannot depend
    // on scaled time.
    m_runtime.clock().SetTimeScale(0.0f);  // as the game stops a level under a video
    ASSERT_TRUE(QXUtils::IsGetFreeRewardVideoReady(RewardVideoRequest::CheckOnly, ""));
    // A call between frames belongs to the next frame, so its report comes in the one after.
    const uint64_t asked = FrameNow() + 1;
    PlayVideo();
    EXPECT_TRUE(m_reports.empty()) << "nothing is reported inside the call";
    // If frame 1 was the last one, asked is 2 and the start is reported in frame 3, so two frames
    // are needed to see it.
    Frame(2);
    EXPECT_EQ(m_reports, std::vector<std::string>{At("video start LoginDouble", asked + 1)});
    EXPECT_FALSE(QXUtils::IsGetFreeUnlocked("LoginDouble"));

    const uint64_t ended = FramesUntilUncovered();
    // The frame asked counts as the first, so a difference of 59 makes 60 frames.
    EXPECT_GE(ended - asked, 59u) << "a one-second video lasts about 60 frames";
    EXPECT_EQ(m_reports.size(), 1u) << "the close waits for the next frame";
    Frame();
    EXPECT_EQ(m_reports.back(), At("video close LoginDouble earned", ended + 1));
    EXPECT_TRUE(QXUtils::IsGetFreeUnlocked("LoginDouble"));
    EXPECT_FALSE(QXUtils::IsGetFreeRewardVideoReady(RewardVideoRequest::CheckOnly, ""))
        << "the next video is still loading";
    // By now 71 frames have passed since the video ended, less than the 120 of a two-second load.
    // Loading must therefore have begun while the video was still on; counted from its start,
    // about 130 frames have gone by.
    Frame(70);
    EXPECT_TRUE(QXUtils::IsGetFreeRewardVideoReady(RewardVideoRequest::CheckOnly, ""));
}

TEST_F(DesktopAdvertsTest, AVideoClosedEarlyAsksFirstAndOnlyYesGivesTheRewardUp) {
    PlayVideo();
    Frame(10);
    // Asking to close does not end the video. It opens a question, and nothing is decided until
    // that is answered.
    Tap(kVideoClose);
    EXPECT_TRUE(m_platform.adverts().askingToCloseVideo());
    const double leftWhenAsked = m_platform.adverts().videoSecondsLeft();
    Frame(30);
    // Thirty frames are half of the whole video, so a countdown that kept running would show
    // clearly.
    EXPECT_DOUBLE_EQ(m_platform.adverts().videoSecondsLeft(), leftWhenAsked) << "the countdown waits for the answer";

    Tap(kNo);
    EXPECT_EQ(m_platform.adverts().screen(), AdvertScreen::RewardVideo) << "no keeps watching";
    Tap(kVideoClose);
    Tap(kYes);
    // Tap has already run the frame that handled the answer, so this is the frame the video closed
    // in and the report is due in the next.
    const uint64_t closed = FrameNow();
    EXPECT_EQ(m_platform.adverts().screen(), AdvertScreen::None);
    Frame();
    // The report comes without " earned", which is how the game tells a video given up from one
    // watched to the end.
    EXPECT_EQ(m_reports.back(), At("video close LoginDouble", closed + 1));
    EXPECT_FALSE(QXUtils::IsGetFreeUnlocked("LoginDouble"));
}

TEST_F(DesktopAdvertsTest, TheInterstitialsCloseButtonAppearsAfterItsDelay) {
    ASSERT_TRUE(QXUtils::IsInterstitialReady());
    const uint64_t asked = FrameNow() + 1;
    QXUtils::CallAction_Void(QXUtils::ACTION_VOID_SHOW_INTERSTITIAL, "");
    EXPECT_TRUE(m_reports.empty()) << "nothing is reported inside the call";
    Frame(2);
    EXPECT_EQ(m_reports, std::vector<std::string>{At("interstitial start", asked + 1)});
    Frame(30);
    // 32 frames have run since the call, about 0.53 s of the one-second delay. The interface's own
    // Tap is used because the fixture's would fail the test when the button is absent.
    EXPECT_FALSE(m_interface.Tap(kInterstitialClose)) << "half a second in, there is no close button";
    // Brings the total to 72 frames, 1.2 s, past the delay of 60.
    Frame(40);
    Tap(kInterstitialClose);
    const uint64_t closed = FrameNow();
    EXPECT_EQ(m_platform.adverts().screen(), AdvertScreen::None);
    Frame();
    EXPECT_EQ(m_reports.back(), At("interstitial stop", closed + 1));
}

TEST_F(DesktopAdvertsTest, ACoveringAdvertTakesEveryPressAndAClickIsReported) {
    PlayVideo();
    Frame();
    // The card is the advert's picture. Tapping it counts as a click and does not close the video.
    ASSERT_TRUE(m_interface.Tap("AdvertOverlay/RewardVideo/Card"));
    Frame();
    const uint64_t clicked = FrameNow();
    Frame();
    EXPECT_EQ(m_reports.back(), At("click 3", clicked + 1));
    // A point near the corner of the 540 by 960 window, away from the card. Press and release are
    // queued together and handled in the one frame that follows.
    m_input.QueuePointer(PointerAction::Press, {20.0f, 20.0f});
    m_input.QueuePointer(PointerAction::Release, {20.0f, 20.0f});
    Frame();
    EXPECT_EQ(m_playArea.presses, 0) << "the backdrop around the card takes the press too";

    FramesUntilUncovered();
    // The middle of the window, where the card was. With the advert gone there must be nothing
    // left to take the press.
    m_input.QueuePointer(PointerAction::Press, {270.0f, 480.0f});
    m_input.QueuePointer(PointerAction::Release, {270.0f, 480.0f});
    Frame();
    EXPECT_EQ(m_playArea.presses, 1) << "once it has gone, presses reach the play area again";
}

TEST_F(DesktopAdvertsTest, TheBannerReservesItsStripOfTheWindow) {
    QXUtils::ShowAds("", QXUtils::ADSIZE_BANNER_AUTO, QXUtils::ADPOS_X_CENTER, QXUtils::ADPOS_Y_BOTTOM);
    EXPECT_TRUE(QXUtils::IsAdsVisible());
    Frame();
    EXPECT_EQ(m_platform.BannerSize(), Vector2(540.0f, 90.0f)) << "a tall window takes the tall banner";
    // The strip is reserved at the edge where the banner sits, with the banner's full height of
    // 90, so the interface can keep clear of it.
    EXPECT_EQ(ReservedScreenArea::Current().bottom, m_platform.BannerSize().y);
    EXPECT_EQ(ReservedScreenArea::Current().top, 0.0f);
    // Shown again without being hidden first: the banner moves, and the strip at the bottom has to
    // be given back as the top one is taken.
    QXUtils::ShowAds("", QXUtils::ADSIZE_BANNER_AUTO, QXUtils::ADPOS_X_CENTER, QXUtils::ADPOS_Y_TOP);
    Frame();
    EXPECT_EQ(ReservedScreenArea::Current(), (ReservedScreenArea{.top = 90.0f, .bottom = 0.0f})) << "moved to the top";
    QXUtils::HideAds();
    Frame();
    EXPECT_FALSE(QXUtils::IsAdsVisible());
    EXPECT_EQ(ReservedScreenArea::Current(), ReservedScreenArea{});
}

TEST_F(DesktopAdvertsTest, OfflineNothingIsReadyAndNothingShows) {
    for (const char* how : {"forced", "no network"}) {
        // In the first round the network is there but offline is forced, in the second it is the
        // other way round, so either cause alone must be enough.
        m_platform.SetForcedOffline(std::string_view(how) == "forced");
        m_online = std::string_view(how) == "forced";
        Frame(60);
        EXPECT_FALSE(QXUtils::IsInterstitialReady()) << how;
        // Even a request that may start a load leaves the video not ready while offline.
        EXPECT_FALSE(QXUtils::IsGetFreeRewardVideoReady(RewardVideoRequest::LoadIfMissing, "")) << how;
        QXUtils::ShowAds("", QXUtils::ADSIZE_BANNER_AUTO, QXUtils::ADPOS_X_CENTER, QXUtils::ADPOS_Y_BOTTOM);
        QXUtils::CallAction_Void(QXUtils::ACTION_VOID_SHOW_INTERSTITIAL, "");
        PlayVideo();
        Frame(2);
        EXPECT_FALSE(QXUtils::IsAdsVisible()) << how;
        EXPECT_EQ(m_platform.adverts().screen(), AdvertScreen::None) << how;
        // The reports are not cleared between rounds, so this covers both: a refused advert raises
        // neither a start nor a stop.
        EXPECT_TRUE(m_reports.empty()) << how;
    }
}

TEST_F(DesktopAdvertsTest, YesToTheQuitQuestionEndsTheGameWithTheSavedDataOnDisk) {
    test::TemporaryFolder folder("tw-quit");
    PrefStoreOpenResult opened = PrefStore::Open(folder.path());
    PlayerPrefs::Attach(&opened.store);
    // The test never saves by itself, so the value can reach the disk only through the quit.
    PlayerPrefs::SetInt("LevelIndex", 7);

    QXUtils::CallAction_Void(QXUtils::ACTION_VOID_CONFIRM_QUIT, "");
    Frame();
    Tap(kNo);
    EXPECT_FALSE(m_runtime.quitRequested()) << "no stays in the game";
    // After a no the question must be open to being asked again.
    QXUtils::CallAction_Void(QXUtils::ACTION_VOID_CONFIRM_QUIT, "");
    Frame();
    Tap(kYes);
    EXPECT_TRUE(m_runtime.quitRequested());
    // The first store is still open here, so a second one is opened on the same folder to read
    // what was really written.
    PrefStoreOpenResult fromDisk = PrefStore::Open(folder.path());
    EXPECT_EQ(fromDisk.store.GetInt("LevelIndex"), 7);
}

TEST_F(DesktopAdvertsTest, TheBackKeyOverAVideoAsksToCloseItRatherThanToQuit) {
    PlayVideo();
    Frame();
    QXUtils::CallAction_Void(QXUtils::ACTION_VOID_CONFIRM_QUIT, "");
    // The question is up at once, before a frame has run, unlike the reports, which wait for the
    // next frame.
    EXPECT_TRUE(m_platform.adverts().askingToCloseVideo());
    EXPECT_EQ(m_platform.dialogs().dialog(), PlatformDialogs::Dialog::None);
    Frame();
    // This yes answers the video's question. Had the quit dialog been open beneath it, the same
    // button could have ended the game.
    Tap(kYes);
    EXPECT_FALSE(m_runtime.quitRequested());
    EXPECT_EQ(m_platform.adverts().screen(), AdvertScreen::None);
}

TEST_F(DesktopAdvertsTest, RateOpensTheAddressAndLaterDoesNot) {
    std::vector<std::string> opened;
    m_platform.dialogs().SetOpenAddress([&](const std::string& address) { opened.push_back(address); });
    // The no button stands for "later". Both answers close the dialog, and the single address at
    // the end shows that just the yes opened it.
    for (const char* answer : {kNo, kYes}) {
        m_platform.PromptRating("Enjoying it?", "Tell us", "https://example.org/rate");
        Frame();
        Tap(answer);
        EXPECT_EQ(m_platform.dialogs().dialog(), PlatformDialogs::Dialog::None);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/rate"});
}

TEST_F(DesktopAdvertsTest, TheLeaderboardListsEachBoardsBestScore) {
    m_services.SignIn();
    m_services.ReportScore("levels", 12);
    m_services.ReportScore("plays", 40);
    m_services.ReportScore("levels", 30);
    m_services.ReportScore("levels", 20);
    // "levels" got 12, 30 and 20 and keeps 30, so a later, lower score does not replace the best
    // one.
    EXPECT_EQ(m_services.BestScoreLines(), (std::vector<std::string>{"levels: 30", "plays: 40"}));
    // Goes through the game's side of the bridge, which reaches the platform by the callback set
    // in the fixture's constructor.
    game::GameServices::ShowLeaderboard();
    Frame();
    ASSERT_EQ(m_platform.dialogs().dialog(), PlatformDialogs::Dialog::Leaderboard);
    EXPECT_FALSE(m_interface.Tap(kYes)) << "the leaderboard has only its close button";
    Tap(kNo);
    EXPECT_EQ(m_platform.dialogs().dialog(), PlatformDialogs::Dialog::None);
}

}  // namespace
}  // namespace tw::platform
