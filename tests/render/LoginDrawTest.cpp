/*
 * Draws the daily login window in the sizes and languages of the shared list, and checks its tiles
 * and buttons. Progress is written first, then the level is started and the window opened, given
 * time to settle and pictured.
 */
#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/localization/SettingAsset.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/screens/UILogin.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UILogin;

/// The daily login window over the game scene, drawn offscreen on day 2 of the cycle.
class LoginDrawTest : public ScreenShotTest {
protected:
    std::string Picture() const { return ShotPicture("login"); }
};

TEST_P(LoginDrawTest, TheCycleShowsTodayAndTheDoubleOffer) {
    game::GameData::SetCoin(1260);
    game::GameData::SetLevelIndex(6);
    // The stored index counts from 0, so 1 stands for day 2. It is written before the window
    // opens, so the window finds it there.
    PlayerPrefs::SetInt(game::GameData::KEY_LOGIN_AWARD_INDEX, 1);
    game::GameManager::Instance->StartLevel(game::LevelSetting::Instance().GetLevelByIndex(6), game::ELevelMove::Jump);
    Frame();
    UILogin* window = game::UIManager::Instance->OpenWindow<UILogin>(game::EUIName::Login);
    ASSERT_NE(window, nullptr);
    // Past every tile's entrance and the buttons' wait.
    for (int frame = 0; frame < 90; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    const auto shown = [](const auto& widget) { return widget && widget->gameObject().activeInHierarchy(); };
    // Today's award comes as a choice between the double and the small button, so the plain one
    // must stay hidden.
    EXPECT_TRUE(shown(window->Btn_Double));
    EXPECT_TRUE(shown(window->Btn_GetItSmall));
    EXPECT_FALSE(shown(window->Btn_Get));
    EXPECT_EQ(window->List_Item.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, LoginDrawTest, ::testing::ValuesIn(ScreenShots()), ScreenShotName);

}  // namespace
}  // namespace tw::test
