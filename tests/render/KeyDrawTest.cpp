/*
 * Draws the key chest window in two forms, with keys left over and with the keys spent. The test
 * owns three keys, opens the window, presses chests through their click handler, waits for the
 * animations and checks which buttons are offered.
 */
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "game/localization/SettingAsset.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/SkinManager.h"
#include "game/screens/KeyItem.h"
#include "game/screens/UIKey.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UIKey;

/// The key chest over the game scene's level, drawn offscreen while keys remain and
/// once they are spent.
class KeyDrawTest : public ScreenShotTest {
protected:
    std::string Picture() const { return ShotPicture("key"); }
};

TEST_P(KeyDrawTest, ChestsKeysAndTheWayOn) {
    const std::string form = GetParam().form;
    game::GameManager& manager = *game::GameManager::Instance;
    game::GameData::SetCoin(1260);
    game::GameData::SetOwnKey(3);
    manager.StartLevel(game::LevelSetting::Instance().GetLevelByIndex(6), game::ELevelMove::Jump);
    Frame();
    m_runtime->world().CreateObject("Application").AddComponent<game::SkinManager>();
    UIKey* window = game::UIManager::Instance->OpenWindow<UIKey>(game::EUIName::Key);
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
    // Three openings use up the three keys set above, while a single one leaves two.
    const int openings = form == "nokeys" ? 3 : 1;
    for (int opening = 0; opening < openings; ++opening) {
        // The nokeys form presses items 0, 4 and 8, the other form item 1 alone.
        game::KeyItem* chest = window->m_Items[static_cast<size_t>(opening * 4 + (form == "nokeys" ? 0 : 1))].Get();
        ASSERT_NE(chest, nullptr);
        // The presses follow one another with no frame between them, so the window has to accept a
        // press while an earlier chest is still opening.
        chest->ButtonEvent_Click();
    }
    // Past the openings and the counter's count.
    for (int frame = 0; frame < 330; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    const auto shown = [](const auto& widget) { return widget && widget->gameObject().activeInHierarchy(); };
    EXPECT_EQ(shown(window->Btn_VideoKey), form == "nokeys");
    EXPECT_EQ(shown(window->Btn_NoThanks), form == "nokeys");
    // The OK button stays hidden in both forms, while the video and no-thanks buttons come only
    // when the keys are gone.
    EXPECT_FALSE(shown(window->Btn_OK));
}

INSTANTIATE_TEST_SUITE_P(FormsSizesAndLanguages, KeyDrawTest, ::testing::ValuesIn(ScreenShots({"keys", "nokeys"})),
                         ScreenShotName);

}  // namespace
}  // namespace tw::test
