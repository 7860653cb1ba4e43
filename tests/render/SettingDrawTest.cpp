/*
 * Draws the settings and theme windows over the play scene and checks that their widgets agree
 * with the saved state. Each test writes its game state first, opens the window, runs one second
 * of frames and saves a picture before checking the widgets. The shared base has already drawn a
 * first frame by the time a test body starts.
 */
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "game/localization/SettingAsset.h"
#include "game/progress/GameData.h"
#include "game/screens/ButtonOnOff.h"
#include "game/screens/ThemeItem.h"
#include "game/screens/UISetting.h"
#include "game/screens/UITheme.h"
#include "game/progress/ThemeManager.h"
#include "game/sound/QXSound2D.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UISetting;

/// The settings window over the game scene's first level, drawn offscreen for a player
/// in the consent region with music switched off.
class SettingDrawTest : public ScreenShotTest {
protected:
    // The sound state is static and would carry the muted music into later tests, so it is reset
    // once the base teardown is done.
    void TearDown() override {
        ScreenShotTest::TearDown();
        game::QXSound2D::ResetForTests();
    }

    std::string Picture() const { return ShotPicture("setting"); }
};

TEST_P(SettingDrawTest, SwitchesShowTheirSavedStates) {
    game::GameData::SetGDPR_EUUser(1);
    // Clears sound state left by earlier tests before muting the music, so the sound switch is
    // expected on and the music switch off. The reset must come first or it could undo the mute.
    game::QXSound2D::ResetForTests();
    game::QXSound2D::SetMuteBackground(true);
    UISetting* window = game::UIManager::Instance->OpenWindow<UISetting>(game::EUIName::Setting);
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    // Checked after the picture is written, so a wrong switch still leaves an image to look at.
    EXPECT_TRUE(window->Btn_Sound->IsOn);
    EXPECT_FALSE(window->Btn_BGM->IsOn);
    EXPECT_TRUE(window->Btn_Privacy->gameObject().activeInHierarchy());
}

// ScreenShots() without arguments uses one empty form, giving four shots whose file names carry no
// form.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, SettingDrawTest, ::testing::ValuesIn(ScreenShots()), ScreenShotName);

/// The theme window over the same scene, with the second theme reached by progress
/// and the third owned and in use.
using ThemeDrawTest = SettingDrawTest;

TEST_P(ThemeDrawTest, TilesShowWhatEachThemeTakes) {
    game::ThemeManager& themes = m_runtime->world().CreateObject("Themes").AddComponent<game::ThemeManager>();
    // Progress, ownership and the theme in use are all settled before the window opens, since the
    // test expects it to start on the used theme.
    themes.m_ThemeOwn.ProgressIndex = 2;
    themes.m_ThemeOwn.ProgressValue = 40;
    themes.GetTheme("Theme_02");
    game::GameData::SetThemeUse("Theme_02");
    auto* window = game::UIManager::Instance->OpenWindow<game::UITheme>(game::EUIName::Theme);
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(ShotPicture("theme")));
    // Guards the dereference below.
    ASSERT_NE(window->m_CurrentItem.Get(), nullptr);
    EXPECT_EQ(window->m_CurrentItem->m_Config.Key, "Theme_02");
}

// The alias gives these tests their own suite name, so the same shots and test names can be
// instantiated again without a clash.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ThemeDrawTest, ::testing::ValuesIn(ScreenShots()), ScreenShotName);

}  // namespace
}  // namespace tw::test
