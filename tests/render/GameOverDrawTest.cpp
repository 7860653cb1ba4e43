/*
 * Draws the result screen in four forms, three wins with different offers and a loss, and checks
 * which buttons are showing. One test body serves them: it starts a level, collects diamonds and a
 * key, opens the window, lets its animation finish, saves a picture and compares the buttons with
 * the form's name.
 */
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "game/localization/SettingAsset.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/screens/UIGameOver.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UIGameOver;

/// The result screen over the game scene's first level, drawn offscreen in each of
/// its forms: a win with each offer, and a loss.
class GameOverDrawTest : public ScreenShotTest {
protected:
    void TearDown() override {
        ScreenShotTest::TearDown();
        // NextWinType is static and outlives the window, so without this the turntable case would
        // decide the offer of a later case in the same process.
        UIGameOver::NextWinType = UIGameOver::WinType::OpenChest;
    }

    std::string Picture() const { return ShotPicture("gameover"); }
};

TEST_P(GameOverDrawTest, EveryFormShowsItsOneOfferAndTheWayOn) {
    const std::string form = GetParam().form;
    game::GameManager& manager = *game::GameManager::Instance;
    game::GameData::SetCoin(1260);
    game::GameData::SetLevelIndex(6);
    game::GameData::SetOwnKey(1);
    manager.StartLevel(game::LevelSetting::Instance().GetLevelByIndex(6), game::ELevelMove::Jump);
    Frame();
    const bool win = form != "lose";
    // The diamond count is all that separates the morediamond form from the chest form: 12 against
    // 4, with NextWinType left alone in both.
    const int extraDiamonds = form == "morediamond" ? 12 : 4;
    for (int extra = 0; extra < extraDiamonds; ++extra) manager.AddDiamond();
    manager.AddKey();
    if (form == "turntable") UIGameOver::NextWinType = UIGameOver::WinType::Turntable;
    UIGameOver* window = game::UIManager::Instance->OpenWindow<UIGameOver>(
        game::EUIName::GameOver, [win](UIGameOver& opened) { opened.Open(win); });
    ASSERT_NE(window, nullptr);
    // Past the count, the keys and the continue button's wait.
    for (int frame = 0; frame < 200; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    // An empty reference counts as not shown, just like a widget that is inactive itself or under
    // an inactive parent.
    const auto shown = [](const auto& widget) { return widget && widget->gameObject().activeInHierarchy(); };
    EXPECT_TRUE(shown(win ? window->Btn_ContinueWin : window->Btn_ContinueLose));
    EXPECT_EQ(shown(window->Btn_OpenChest), form == "chest");
    EXPECT_EQ(shown(window->Btn_Turntable), form == "turntable");
    EXPECT_EQ(shown(window->Btn_MoreDiamond), form == "morediamond");
    EXPECT_EQ(shown(window->Btn_Skip), !win);
}

INSTANTIATE_TEST_SUITE_P(FormsSizesAndLanguages, GameOverDrawTest,
                         ::testing::ValuesIn(ScreenShots({"chest", "turntable", "morediamond", "lose"})),
                         ScreenShotName);

}  // namespace
}  // namespace tw::test
