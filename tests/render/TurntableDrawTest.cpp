/*
 * Opens the wheel window over a running level in two forms, "spin" and "offer", saves a picture
 * and checks which widgets are showing. The form decides the stored play count, the flag given to
 * Open, the time to wait and the buttons expected. The stored values are set before the level
 * starts and the window opens.
 */
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localization/SettingAsset.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/screens/TurntableItem.h"
#include "game/screens/UITurntable.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UITurntable;

/// The lucky wheel over the game scene, drawn offscreen while it turns and once it
/// offers one more spin.
class TurntableDrawTest : public ScreenShotTest {
protected:
    std::string Picture() const { return ShotPicture("turntable"); }
};

TEST_P(TurntableDrawTest, TheWheelShowsSixAwardsUnderThePointer) {
    const std::string form = GetParam().form;
    game::GameData::SetCoin(1260);
    game::GameData::SetTurntablePlayed(form == "spin" ? 0 : 1);
    game::GameManager::Instance->StartLevel(game::LevelSetting::Instance().GetLevelByIndex(6), game::ELevelMove::Jump);
    Frame();
    const bool spin = form == "spin";
    UITurntable* window = game::UIManager::Instance->OpenWindow<UITurntable>(
        game::EUIName::Turntable, [spin](UITurntable& opened) { opened.Open(spin); });
    ASSERT_NE(window, nullptr);
    // Midway through the turn, or past the wait for the continue buttons.
    for (int frame = 0; frame < (spin ? 100 : 150); ++frame) m_runtime->Frame(1.0 / 60.0);
    // At 1/60 s a step, the loop has run about 1.67 s of game time for the spin and 2.5 s for the
    // offer.
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    // A missing widget counts as hidden, and so does an active one under an inactive parent.
    const auto shown = [](const auto& widget) { return widget && widget->gameObject().activeInHierarchy(); };
    ASSERT_EQ(window->m_AwardItems.size(), 6u);
    for (const game::TurntableItem* item : window->m_AwardItems) EXPECT_FALSE(item->Label_Num->text().empty());
    EXPECT_EQ(shown(window->Btn_OnceMore), !spin);
    EXPECT_EQ(shown(window->Btn_Continue), !spin);
}

INSTANTIATE_TEST_SUITE_P(FormsSizesAndLanguages, TurntableDrawTest, ::testing::ValuesIn(ScreenShots({"spin", "offer"})),
                         ScreenShotName);

}  // namespace
}  // namespace tw::test
