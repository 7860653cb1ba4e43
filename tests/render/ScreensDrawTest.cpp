/*
 * Opens the menu, award and revive windows in turn and writes a picture of each at two sizes and
 * in two languages. Every test follows the same path: set the game state, open a window through
 * the manager, let Shoot run the game for a while and save the image. Windows are closed between
 * pictures of one test so that the next opens without the previous one. The pictures are written
 * but not compared with anything here; the tests check that windows open, files are written and
 * the level caption is active.
 */
#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/SettingAsset.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/progress/SkinSetting.h"
#include "game/progress/ThemeManager.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIRevive.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using Source = game::UIAwardShow::AwardSource;

// Inside this unnamed namespace it hides the fixture header's ScreenShot, which also carries a
// form.
struct ScreenShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The menu, the award show and the revive offer over the chain demo's level, drawn
/// offscreen; the pictures land in the test's folder as <screen>-<size>-<language>.png.
class ScreensDrawTest : public ScreenDrawTest, public ::testing::WithParamInterface<ScreenShot> {
protected:
    // IsShowLogo is static and outlives each test, so its value is saved here before a test
    // changes it. The two managers join the world before the window root is made, so they are
    // present when a window opens.
    void SetUp() override {
        ScreenDrawTest::SetUp();
        UseLanguage(GetParam().language);
        m_showLogo = game::UIMainMenu::IsShowLogo;
        game::GameData::SetCoin(1250, std::nullopt, false);
        StartChainDemo(GetParam().width, GetParam().height);
        GameObject& application = m_runtime->world().CreateObject("Application");
        application.AddComponent<game::SkinManager>();
        application.AddComponent<game::ThemeManager>();
        ASSERT_NO_FATAL_FAILURE(StartWindows());
    }
    // The flag is restored last, after the base teardown has finished with the overlay and
    // runtime.
    void TearDown() override {
        ScreenDrawTest::TearDown();
        game::UIMainMenu::IsShowLogo = m_showLogo;
    }

    // Steps the game in sixtieths of a second, so 40 frames are about 0.67 seconds of game time,
    // then draws the frame that is saved. A failed write ends Shoot but not the calling test,
    // which goes on to its next picture.
    void Shoot(const char* screen, int frames) {
        for (int frame = 0; frame < frames; ++frame) m_runtime->Frame(1.0 / 60.0);
        Frame();
        ASSERT_TRUE(m_renderer->WriteScreenshot(
            PictureName(screen, GetParam().width, GetParam().height, GetParam().languageName)));
    }
    // Dereferences the instance unchecked, so call it after SetUp has created the window root.
    game::UIManager& Manager() { return *game::UIManager::Instance; }

    bool m_showLogo = true;
};

TEST_P(ScreensDrawTest, MenuWithTheLogoAndWithTheLevelCaption) {
    // Set before the menu opens; the second half of the test changes it between closing and
    // reopening, so each opening meets its own value.
    game::UIMainMenu::IsShowLogo = true;
    ASSERT_NE(Manager().OpenWindow(game::EUIName::MainMenu), nullptr);
    Shoot("menu-logo", 40);
    Manager().CloseAllWindow();

    game::GameData::SetLevelIndex(11);
    // Collected today, so the menu stays instead of handing over to the daily login.
    game::GameData::SetLoginAwardGet(true);
    game::UIMainMenu::IsShowLogo = false;
    game::UIMainMenu* menu = Manager().OpenWindow<game::UIMainMenu>(game::EUIName::MainMenu);
    ASSERT_NE(menu, nullptr);
    Shoot("menu-level", 40);
    // The caption is the visible difference the second picture is about, so its state is checked
    // as well as drawn.
    EXPECT_TRUE(menu->Label_Level->gameObject().activeSelf());
}

TEST_P(ScreensDrawTest, AwardShowForms) {
    // The callback receives the window being opened and chooses the award form through one of the
    // Open overloads.
    ASSERT_NE(
        Manager().OpenWindow<game::UIAwardShow>(
            game::EUIName::AwardShow, [](game::UIAwardShow& show) { show.Open(200, Source::DoubleDiamond, false); }),
        nullptr);
    Shoot("awardshow-diamonds", 40);
    Manager().CloseAllWindow();

    const game::SkinConfig* skin = game::SkinSetting::Instance().GetSkinData("Skin_07");
    // Has to come before the next call, whose callback dereferences the captured pointer.
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(Manager().OpenWindow<game::UIAwardShow>(game::EUIName::AwardShow,
                                                      [skin](game::UIAwardShow& show) {
                                                          show.Open(*skin, true, Source::TurntableSkin,
                                                                    game::ESkinUnlockTypeBM::Turntable, false);
                                                      }),
              nullptr);
    Shoot("awardshow-turntable-skin", 40);
    Manager().CloseAllWindow();

    ASSERT_NE(Manager().OpenWindow<game::UIAwardShow>(
                  game::EUIName::AwardShow, [](game::UIAwardShow& show) { show.Open(60, Source::LoginDiamond, true); }),
              nullptr);
    // Runs 100 frames, about 1.67 seconds, where the other two award forms get 40.
    Shoot("awardshow-login", 100);
}

TEST_P(ScreensDrawTest, ReviveOffer) {
    ASSERT_NE(Manager().OpenWindow<game::UIRevive>(game::EUIName::Revive), nullptr);
    // 150 frames let 2.5 seconds of game time pass before the picture.
    Shoot("revive", 150);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ScreensDrawTest,
                         ::testing::Values(ScreenShot{540, 960, SystemLanguage::English, "en"},
                                           ScreenShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           ScreenShot{1280, 720, SystemLanguage::English, "en"},
                                           ScreenShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             // Builds names such as "1280x720zh". The shared ScreenShotName can't
                             // be used because it takes the header's ScreenShot, a different type.
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
