#include <filesystem>
#include <fstream>
#include <iterator>

#include "WindowsTestScene.h"
#include "engine/device/Screen.h"
#include "engine/render/Png.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIFloatingTips.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game::test {
namespace {

/// Consent as saved: region, verified, adverts, analytics.
struct Consent {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must
    // differ between cases.
    const char* name;
    int euUser;
    bool verify;
    bool ads;
    bool analytics;
    // The window expected after each of two starts in a row. They differ when the first start
    // itself changes what is saved.
    const char* firstStart;
    const char* secondStart;
};

class FirstWindowAfterLoad : public WindowsTestScene, public ::testing::WithParamInterface<Consent> {
protected:
    /// A start of the game: the game scene loads under the kept root.
    std::vector<std::string> Start() {
        // A second call in the same test finds the window of the first call still open, which is
        // how the test sees that a scene load closes it.
        Root();
        runtime.scenes().LoadSceneNow(1);
        Frames(1);
        return OpenNames();
    }
};

TEST_P(FirstWindowAfterLoad, OpensTheMenuOrTheConsentWindowFirst) {
    const Consent consent = GetParam();
    // The consent has to be saved before Start(), because the choice of window is made while the
    // scene comes up.
    GameData::SetGDPR_EUUser(consent.euUser);
    GameData::SetGDPR_Verify(consent.verify);
    GameData::SetGDPR_ADS(consent.ads);
    GameData::SetGDPR_Analytics(consent.analytics);
    EXPECT_EQ(Start(), std::vector<std::string>{consent.firstStart});
    // A start that shows the consent window must leave the consent marked as verified.
    // RegionUserBothGiven begins with verify false, shows GDPR, and so gets MainMenu the second
    // time; OutsideAnalyticsOff is verified as well but gets GDPR again, as analytics is still
    // off.
    EXPECT_TRUE(GameData::GetGDPR_Verify() || std::string(consent.firstStart) == "MainMenu");
    EXPECT_EQ(Start(), std::vector<std::string>{consent.secondStart}) << "the earlier window is closed first";
}

INSTANTIATE_TEST_SUITE_P(Consents, FirstWindowAfterLoad,
                         ::testing::Values(Consent{"RegionUserBothGiven", 1, false, true, true, "GDPR", "MainMenu"},
                                           Consent{"RegionUserVerified", 1, true, true, true, "MainMenu", "MainMenu"},
                                           Consent{"OutsideAnalyticsOff", 0, false, true, false, "GDPR", "GDPR"},
                                           Consent{"OutsideBothGiven", 0, false, true, true, "MainMenu", "MainMenu"}),
                         [](const ::testing::TestParamInfo<Consent>& param) { return std::string(param.param.name); });

using ManagerServices = WindowsTestScene;

TEST_F(ManagerServices, TheFirstWindowWaitsForTheConsentCheckOfStartup) {
    bool finished = false;
    // The check captures the flag by reference, so setting it to true later is seen by the waiting
    // manager without a new call.
    UIManagerSeams::SetConsentFinished([&] { return finished; });
    Root();
    runtime.scenes().LoadSceneNow(1);
    Frames(5);
    EXPECT_TRUE(OpenNames().empty());
    finished = true;
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
}

TEST_F(ManagerServices, TheConsentReminderShowsOnlyOutsideALevelToARegionUserWithoutBothConsents) {
    UIManager& manager = Root();
    GameData::SetGDPR_EUUser(1);
    GameData::SetGDPR_ADS(true);
    GameData::SetGDPR_Analytics(false);
    manager.OpenWindow(EUIName::GamePlay);
    EXPECT_FALSE(manager.GDPRTipsCheckShow()) << "during a level";
    // Takes the level window off the list; otherwise the next check would be refused for the same
    // reason as the last.
    manager.CloseAllWindow();

    EXPECT_TRUE(manager.GDPRTipsCheckShow());
    EXPECT_FALSE(manager.GDPRTipsCheckShow()) << "one is open already";
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GDPRTips"});

    manager.CloseAllWindow();
    GameData::SetGDPR_Analytics(true);
    EXPECT_FALSE(manager.GDPRTipsCheckShow()) << "both given";
    // Analytics goes back to false so that the region alone can be the reason for the refusal
    // below.
    GameData::SetGDPR_Analytics(false);
    GameData::SetGDPR_EUUser(0);
    EXPECT_FALSE(manager.GDPRTipsCheckShow()) << "outside the region";
    EXPECT_TRUE(OpenNames().empty());
}

/// A view that records what it was asked to do.
class RecordingCrossPromo : public CrossPromoView {
public:
    bool ready = false;
    int shows = 0;
    int hides = 0;
    // The place and size from the latest Show, kept so that a test can compare them with the
    // placeholder.
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool IsReady() const override { return ready; }
    void Show(float atX, float atY, float w, float h, float turn) override {
        ++shows;
        x = atX, y = atY, width = w, height = h, rotation = turn;
    }
    void Hide() override { ++hides; }
};

TEST_F(ManagerServices, CrossPromotionWaitsForAWonLevelAndTriesOnceASecond) {
    auto view = std::make_shared<RecordingCrossPromo>();
    UIManagerSeams::SetCrossPromoView(view);
    UIManager& manager = Root();

    UIManager::ShowCrossAds();
    EXPECT_FALSE(manager.IsInvoking()) << "a fresh installation has won no level";

    // Counts as the won level that the first call lacked, so from here on the consent window alone
    // stands in the way.
    GameData::AddTotalPlayTimes();
    manager.OpenWindow(EUIName::GDPR);
    UIManager::ShowCrossAds();
    EXPECT_FALSE(manager.IsInvoking()) << "not over the consent window";
    manager.CloseAllWindow();

    UIManager::ShowCrossAds();
    // 200 frames at 1/60 s are about 3.3 s, long enough for several tries at one a second while
    // the view refuses them all.
    Frames(200);
    EXPECT_EQ(view->shows, 0);
    EXPECT_TRUE(manager.IsInvoking()) << "retried while not ready";
    view->ready = true;
    // One more second is enough for the next try, wherever in its interval the schedule stands.
    Frames(60);
    EXPECT_EQ(view->shows, 1);
    EXPECT_FALSE(manager.IsInvoking()) << "shown once, then the schedule stops";
    // The placeholder: 300 x 300 units, 260 up from the bottom centre of 1080 x 1920.
    EXPECT_NEAR(view->x, 0.5f, 1e-4f);
    // The position is a fraction of the screen, 260 / 1920 or about 0.135, while the width stays
    // in units.
    EXPECT_NEAR(view->y, 260.0f / 1920.0f, 1e-4f);
    EXPECT_NEAR(view->width, 300.0f, 1e-3f);

    // A schedule that ended with a show can be started anew; cancelling then has to stop it and
    // hide the view.
    UIManager::ShowCrossAds();
    UIManager::CancleCrossAds();
    EXPECT_FALSE(manager.IsInvoking());
    EXPECT_EQ(view->hides, 1);
}

TEST_F(ManagerServices, TheDesktopViewIsNeverReadyAndSaysSoOnce) {
    UIManager& manager = Root();
    GameData::AddTotalPlayTimes();
    UIManager::ShowCrossAds();
    // Five seconds hold several failed tries, yet the message may appear in the log one time.
    Frames(300);
    EXPECT_TRUE(manager.IsInvoking());
    EXPECT_EQ(Logged("####Cross Promo View Not Ready"), 1);
}

TEST_F(ManagerServices, SharingWritesTheIconOnceAndHandsTheTextToTheBridge) {
    tw::test::TemporaryFolder data("tw-share");
    PrefStoreOpenResult opened = PrefStore::Open(data.folder());
    // A store of its own keeps the count in the shared text at 0 and puts the icon in a folder the
    // test can inspect.
    PlayerPrefs::Attach(&opened.store);
    tw::test::TemporaryFolder pictures("tw-share-art");
    // One pixel of four bytes, the smallest picture that can be encoded.
    const std::vector<uint8_t> pixels{255, 79, 155, 255};
    const std::vector<uint8_t> png = EncodePng(1, 1, pixels);
    pictures.Write("UI/ShareIcon.png", std::string(png.begin(), png.end()));
    Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR, pictures.path()});

    const std::filesystem::path icon = data.folder() / "_ShareIcon.png";
    UIManager::GameShare();
    ASSERT_TRUE(std::filesystem::exists(icon));
    EXPECT_EQ(std::filesystem::file_size(icon), png.size());
    // Replaces the icon with a marker. If the second share wrote the picture again, the marker
    // would be lost.
    std::ofstream(icon, std::ios::binary | std::ios::trunc) << "kept";
    UIManager::GameShare();
    std::ifstream reread(icon, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reread), {}), "kept") << "later shares reuse the file";

    const std::string call =
        "SharePhoto(" + icon.string() + ", I toppled 0 dominoes in Tumblewick! Can you beat that?, )";
    // Writing the icon happens once, but both shares must reach the bridge with the same path and
    // text.
    EXPECT_EQ(std::count(bridge.platform.calls.begin(), bridge.platform.calls.end(), call), 2);
    // PlayerPrefs was given a pointer to the local store, so it has to be pointed elsewhere before
    // that store goes out of scope.
    PlayerPrefs::Attach(&prefs);
}

TEST_F(ManagerServices, AShareKeptAsFilesTellsThePlayerWhereInATip) {
    UIManager& manager = Root();
    bridge.platform.RaisePhotoShared("/home/player/.local/share/tumblewick/Shared");
    const auto* tip = manager.GetOpenWindow<UIFloatingTips>(EUIName::FloatingTips);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Label_Info->text(),
              "Shared! The picture and text are in /home/player/.local/share/tumblewick/Shared");
}

TEST_F(ManagerServices, TheSafeAreaBecomesTheRootWindowsAnchors) {
    UIManager& manager = Root();
    const int width = Screen::width();
    const int height = Screen::height();
    Screen::SetSize(1000, 2000);
    // The two pairs are opposite corners, not a corner and a size. Divided by the screen they give
    // 100 / 2000 = 0.05 and 1900 / 2000 = 0.95.
    manager.ApplySafeArea(Rect{{0.0f, 100.0f}, {1000.0f, 1900.0f}});
    EXPECT_EQ(manager.m_RootWindow->anchorMin(), (Vector2{0.0f, 0.05f}));
    EXPECT_EQ(manager.m_RootWindow->anchorMax(), (Vector2{1.0f, 0.95f}));
    ASSERT_FALSE(diagnostics.empty());
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix.
    EXPECT_EQ(diagnostics.back().rfind("===New safe area applied to UIRoot: x=0", 0), 0u) << diagnostics.back();
    Screen::SetSize(width, height);
}

TEST_F(ManagerServices, TheDiamondCounterIsMadeUnderItsParent) {
    UIManager& manager = Root();
    // The parent of the root window is used, so the counter becomes a sibling of that window.
    PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(*manager.m_RootWindow->transform().parent());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->transform().parent(), manager.m_RootWindow->transform().parent());
    EXPECT_TRUE(manager.List_Window.empty()) << "a counter is a widget, not a window";
    manager.LogWinCount();
    EXPECT_EQ(Logged("---> Log Win Count: 0"), 1);
}

}  // namespace
}  // namespace tw::game::test
