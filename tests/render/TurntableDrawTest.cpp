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

struct WheelShot {
    const char* form;
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The lucky wheel over the game scene, drawn offscreen while it turns and once it
/// offers one more spin.
class TurntableDrawTest : public ScreenDrawTest, public ::testing::WithParamInterface<WheelShot> {
protected:
    void SetUp() override {
        ScreenDrawTest::SetUp();
        UseLanguage(GetParam().language);
        StartPlayScene(GetParam().width, GetParam().height);
        ASSERT_NO_FATAL_FAILURE(StartWindows());
        Frame();
    }
    std::string Picture() const {
        return PictureName(std::string("turntable-") + GetParam().form, GetParam().width, GetParam().height,
                           GetParam().languageName);
    }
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
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    const auto shown = [](const auto& widget) { return widget && widget->gameObject().activeInHierarchy(); };
    ASSERT_EQ(window->m_AwardItems.size(), 6u);
    for (const game::TurntableItem* item : window->m_AwardItems) EXPECT_FALSE(item->Label_Num->text().empty());
    EXPECT_EQ(shown(window->Btn_OnceMore), !spin);
    EXPECT_EQ(shown(window->Btn_Continue), !spin);
}

#define TW_WHEEL_SHOTS(form)                                                   \
    WheelShot{form, 540, 960, SystemLanguage::English, "en"},                  \
        WheelShot{form, 540, 960, SystemLanguage::ChineseSimplified, "zh"},    \
        WheelShot{form, 1280, 720, SystemLanguage::English, "en"}, WheelShot { \
        form, 1280, 720, SystemLanguage::ChineseSimplified, "zh"               \
    }

INSTANTIATE_TEST_SUITE_P(FormsSizesAndLanguages, TurntableDrawTest,
                         ::testing::Values(TW_WHEEL_SHOTS("spin"), TW_WHEEL_SHOTS("offer")), [](const auto& shot) {
                             return std::string(shot.param.form) + std::to_string(shot.param.width) + "x" +
                                    std::to_string(shot.param.height) + shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
