/*
 * Checks the advert tracker end to end: the calls made on it, its play-time counter, and the JSON
 * lines it leaves in a log file. The base fixture attaches preferences, captures log messages and
 * makes the tracker; tests then step a headless runtime by hand and read the file back. The
 * derived fixture adds the desktop platform and the bridge, so an advert shown there travels
 * through the bridge to the tracker and into the same file. Preferences, the log sink and the
 * tracker instance are global state, which is why set-up and tear-down order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/VantorAdTracker.h"
#include "game/bridge/BridgeInstallation.h"
#include "game/bridge/QXUtils.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopPlatform.h"
#include "tests/support/ResetGame.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game {
namespace {

/// A headless runtime over a real data folder, with the tracker made as start-up
/// makes it.
class VantorTest : public ::testing::Test {
protected:
    // The members, runtime included, are already built when this body runs. The sink goes in
    // before Init so that the tracker's start message, checked by one of the tests, is captured.
    VantorTest() {
        PlayerPrefs::Attach(&m_prefs);
        Log::SetSink([this](std::string_view, std::string_view message) { m_logged.emplace_back(message); });
        VantorAdTracker::Init();
    }
    // The sink holds this object and the preferences hold a pointer to a member, so both are
    // detached here, before the members are destroyed.
    ~VantorTest() override {
        Log::SetSink(nullptr);
        PlayerPrefs::Attach(nullptr);
    }
    // Steps of 1/60 s make 60 frames one second; the frame counts in the tests rest on this.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_runtime.Frame(1.0 / 60.0);
    }
    // Reads the file afresh on each call. When it does not exist the first getline fails and the
    // result is empty; a line that is not valid JSON makes parse throw and fails the test.
    std::vector<nlohmann::json> Delivered() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_folder.folder() / VantorAdTracker::kLogFileName);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Declaration order is construction order: the folder must exist before the store is opened in
    // it, and it is destroyed after the store.
    tw::test::FreshGameState m_fresh;
    tw::test::TemporaryFolder m_folder{"tw-vantor"};
    PrefStore m_prefs = PrefStore::Open(m_folder.folder()).store;
    Runtime m_runtime;
    std::vector<std::string> m_logged;
};

TEST_F(VantorTest, InitMakesOnePersistentTrackerThatSaysItStarted) {
    // The fixture has already called Init, so this second call must add neither another tracker
    // nor another start message.
    VantorAdTracker::Init();
    Frames(1);
    ASSERT_NE(VantorAdTracker::Instance, nullptr);
    EXPECT_EQ(VantorAdTracker::Instance->gameObject().name(), "__VANTOR_AD_TRACKER__");
    EXPECT_EQ(m_runtime.world().FindObjectsOfType<VantorAdTracker>().size(), 1u);
    EXPECT_EQ(std::ranges::count(m_logged, "Vantor Ad Tracker Start."), 1);
    EXPECT_EQ(VantorAdTracker::Instance->sceneId(), 1);
    EXPECT_EQ(VantorAdTracker::Instance->sceneDesp(), "Default");

    m_runtime.scenes().Register(0, "Next", [](World&) {});
    // Loading a scene is what would remove an object that is not persistent; the frames after it
    // let the change finish.
    m_runtime.scenes().LoadScene(0);
    Frames(2);
    ASSERT_NE(VantorAdTracker::Instance, nullptr) << "kept across scene loads";
    Destroy(VantorAdTracker::Instance->gameObject());
    Frames(1);
    EXPECT_EQ(VantorAdTracker::Instance, nullptr);
}

TEST_F(VantorTest, PlayTimeRunsInThirtySecondSlicesOnUnscaledTimeAndRestartsOnPause) {
    m_runtime.clock().SetTimeScale(0.0f);  // a video over a level stops game time only
    // 31 s of frames less one 30 s slice leaves about 1 s on the counter, although game time
    // stands still.
    Frames(31 * 60);
    const VantorAdTracker& tracker = *VantorAdTracker::Instance;
    EXPECT_NEAR(tracker.playingTime(), 1.0f, 0.05f) << "one whole slice has gone";
    // 59 × 30 frames are 29.5 s. Added to the 1 s left over they make 30.5 s, so a second slice
    // goes and 0.5 s remains.
    Frames(59 * 30);
    EXPECT_NEAR(tracker.playingTime(), 0.5f, 0.05f) << "the second slice is complete";
    EXPECT_TRUE(Delivered().empty()) << "a completed slice is not reported";

    // Brings the counter to about 10.5 s, well inside a slice, so the zero that follows can only
    // come from the pause.
    Frames(10 * 60);
    m_runtime.SetApplicationPause(true);
    EXPECT_EQ(tracker.playingTime(), 0.0f);
    m_runtime.SetApplicationPause(false);
    Frames(60);
    EXPECT_NEAR(tracker.playingTime(), 1.0f, 0.05f);
}

TEST_F(VantorTest, TheOperationsLogWhatTheyAreGiven) {
    // The text ends in a separator, so there is a seventh field and it is empty: label is expected
    // as "" and not left out.
    VantorAdTracker::TrackVantorAdEvent("7###Shop###banner###0.5###net###unit###");
    // With no separator the whole text is the first field, and the other names are expected to be
    // absent, not empty.
    VantorAdTracker::TrackVantorAdEvent("only an id");
    VantorAdTracker::TrackVantorAdIPUEvent("3");
    VantorAdTracker::TrackVantorPlayTimeEvent(30.0f);
    const std::vector<nlohmann::json> lines = Delivered();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"item_id", "7"},
                                                      {"description", "Shop"},
                                                      {"type", "banner"},
                                                      {"ecpm", "0.5"},
                                                      {"sdk_name", "net"},
                                                      {"pid", "unit"},
                                                      {"label", ""}}));
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"item_id", "only an id"}}));
    EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"value", "3"}}));
    EXPECT_EQ(lines[3]["event"], "w_play_time");
    EXPECT_EQ(lines[3]["parameters"], (nlohmann::json{{"time", "30"}}));
}

/// The desktop platform with its simulated adverts on the real bridge.
class VantorImpressionTest : public VantorTest {
protected:
    // The base constructor and the bridge member come first, so the tracker and the bridge are
    // both in place before the overlay starts. 120 frames give the simulated adverts 2 s to load.
    VantorImpressionTest() {
        Screen::SetSize(540, 960);
        m_platform.ShowOverlay(platform::OverlayLanguage::English, [] { return std::vector<std::string>{}; });
        Frames(120);  // every kind has loaded
    }

    /// The impressions delivered, each as the "###" text it was handed over as.
    std::vector<std::string> ImpressionTexts() const {
        std::vector<std::string> texts;
        for (const nlohmann::json& line : Delivered()) {
            if (line["event"] != "ad_impression") continue;
            std::string text;
            for (const char* name : {"item_id", "description", "type", "ecpm", "sdk_name", "pid", "label"}) {
                // Puts a separator before every field but the first. Testing the name as well as
                // the text keeps the separators right when item_id is empty: the text is still
                // empty at description, yet "###" must be added.
                if (!text.empty() || name != std::string("item_id")) text += "###";
                // A field that is absent shows as "<missing>", so it cannot be mistaken for one
                // delivered empty.
                text += line["parameters"].value(name, "<missing>");
            }
            texts.push_back(text);
        }
        return texts;
    }

    // The bridge is built from the two objects above it, so it must stay declared after them; it
    // is then also destroyed before them.
    platform::DesktopPlatform m_platform;
    platform::DesktopGameServices m_services;
    BridgeInstallation m_bridge{m_platform, m_services};
};

TEST_F(VantorImpressionTest, EachAdvertShownReachesTheTrackerAsOneText) {
    m_platform.ShowBanner("", platform::BannerEdge::Bottom);
    m_platform.ShowBanner("", platform::BannerEdge::Top);  // already showing: no new impression
    QXUtils::PlayGetFreeRewardVideo("LoginDouble", platform::EarnedFlag::Clear);
    Frames(2);
    EXPECT_EQ(ImpressionTexts(),
              (std::vector<std::string>{
                  "1###Default###banner###0.5###desktop-house###desktop-banner###",
                  "1###Default###rewardedVideo###12###desktop-house###desktop-rewarded###LoginDouble",
              }));
}

TEST_F(VantorImpressionTest, AnInterstitialCarriesTheScenePropertiesOfTheTracker) {
    // The scene values are set before the advert is shown, and replace the 1 and "Default" that
    // the banner test sees in the first two fields.
    VantorAdTracker::Instance->SetSceneId(4);
    VantorAdTracker::Instance->SetSceneDesp("Level");
    m_platform.ShowInterstitial();
    Frames(2);
    EXPECT_EQ(ImpressionTexts(),
              std::vector<std::string>{"4###Level###interstitial###6###desktop-house###desktop-interstitial###"});
}

}  // namespace
}  // namespace tw::game
