/*
 * Opens the consent windows over the game scene, saves a screenshot of each and checks where their
 * texts fall. Each test puts the consent or network state in place first, opens its window through
 * UIManager, and calls Shoot before measuring, so the layout has settled by then. The tests are
 * repeated for each entry of ScreenShots().
 */
#include <array>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/QXUtils.h"
#include "game/progress/GameData.h"
#include "game/screens/UIGDPR.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;

/// The consent window's pages, the reminder and the network notice over the game
/// scene's first level, drawn offscreen.
class ConsentDrawTest : public ScreenShotTest {
protected:
    // The first frame is left to SetUp, which marks the user as an EU user before drawing it.
    ConsentDrawTest() : ScreenShotTest(ScreenBackdrop::PlayScene, FirstFrame::LeftToTheTest) {}

    void SetUp() override {
        // A fatal failure in the base only leaves the base's own function, so it is checked here
        // before the game's state is touched.
        ASSERT_NO_FATAL_FAILURE(ScreenShotTest::SetUp());
        game::GameData::SetGDPR_EUUser(1);
        Frame();
    }
    /// Lets the window settle, draws it, and writes <stem>-<size>-<language>.png.
    void Shoot(const std::string& stem) {
        // Sixty steps of 1/60 s give the window one second of game time before the picture is
        // taken.
        for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
        Frame();
        ASSERT_TRUE(m_renderer->WriteScreenshot(ShotPicture(stem)));
    }
    /// Every text of `window`'s shown widgets lies inside the drawable picture.
    void ExpectTextsInside(const game::UIWindowBase& window) {
        const Canvas* canvas = game::UIManager::Instance->m_Canvas.Get();
        ASSERT_NE(canvas, nullptr);
        for (const Text* text : window.gameObject().GetComponentsInChildren<Text>()) {
            // Hidden widgets and empty texts draw nothing, so their rectangles are not held to the
            // picture.
            if (!text->gameObject().activeInHierarchy() || text->text().empty()) continue;
            const auto* rect = text->gameObject().GetComponent<RectTransform>();
            const std::array<int, 4> pixels = PixelRect(*rect, *canvas);
            // The rectangle is given as start x, start y, end x, end y. A start that is not below
            // its end leaves no pixels, and this is what counts as outside.
            EXPECT_LT(pixels[0], pixels[2]) << text->text() << " is outside the picture";
            EXPECT_LT(pixels[1], pixels[3]) << text->text() << " is outside the picture";
        }
    }
};

TEST_P(ConsentDrawTest, EveryConsentPage) {
    game::GameData::SetGDPR_ADS(false);
    auto* window = game::UIManager::Instance->OpenWindow<game::UIGDPR>(game::EUIName::GDPR,
                                                                       [](game::UIGDPR& consent) { consent.Open(0); });
    ASSERT_NE(window, nullptr);
    // One window is kept open for all the pages, so the test also covers switching between them.
    // The current page is compared after the settling frames, which shows that it stayed where it
    // was put.
    for (int page = 0; page < game::UIGDPR::kPageCount; ++page) {
        window->ShowPage(page);
        ASSERT_NO_FATAL_FAILURE(Shoot("gdpr-page" + std::to_string(page)));
        EXPECT_EQ(window->CurrentPage(), page);
        ExpectTextsInside(*window);
    }
}

TEST_P(ConsentDrawTest, TheReminderOverTheMenu) {
    // Analytics consent is refused and the menu is open before the check is asked to show the
    // reminder; its result must be true before there is a window to draw.
    game::GameData::SetGDPR_Analytics(false);
    game::UIManager::Instance->OpenWindow(game::EUIName::MainMenu);
    ASSERT_TRUE(game::UIManager::Instance->GDPRTipsCheckShow());
    ASSERT_NO_FATAL_FAILURE(Shoot("gdprtips"));
    auto* tips = game::UIManager::Instance->GetOpenWindow(game::EUIName::GDPRTips);
    ASSERT_NE(tips, nullptr);
    ExpectTextsInside(*tips);
}

TEST_P(ConsentDrawTest, TheNetworkNotice) {
    // Offline whatever the machine is, so the notice stays to be drawn.
    game::QXUtils::SetForcedOffline(true);
    auto* notice = game::UIManager::Instance->OpenWindow(game::EUIName::NetWarning);
    ASSERT_NE(notice, nullptr);
    Shoot("netwarning");
    // The forced state is static and would carry over into later tests, so it is lifted as soon as
    // the picture is taken.
    game::QXUtils::SetForcedOffline(false);
    // The notice must still be open after the settling frames before its texts are read through
    // the earlier pointer.
    ASSERT_NE(game::UIManager::Instance->GetOpenWindow(game::EUIName::NetWarning), nullptr);
    ExpectTextsInside(*notice);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ConsentDrawTest, ::testing::ValuesIn(ScreenShots()), ScreenShotName);

}  // namespace
}  // namespace tw::test
