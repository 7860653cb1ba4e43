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

struct LoginShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The daily login window over the game scene, drawn offscreen on day 2 of the cycle.
class LoginDrawTest : public ScreenDrawTest, public ::testing::WithParamInterface<LoginShot> {
protected:
    void SetUp() override {
        ScreenDrawTest::SetUp();
        UseLanguage(GetParam().language);
        StartPlayScene(GetParam().width, GetParam().height);
        ASSERT_NO_FATAL_FAILURE(StartWindows());
        Frame();
    }
    std::string Picture() const {
        return PictureName("login", GetParam().width, GetParam().height, GetParam().languageName);
    }
};

TEST_P(LoginDrawTest, TheCycleShowsTodayAndTheDoubleOffer) {
    game::GameData::SetCoin(1260);
    game::GameData::SetLevelIndex(6);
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
    EXPECT_TRUE(shown(window->Btn_Double));
    EXPECT_TRUE(shown(window->Btn_GetItSmall));
    EXPECT_FALSE(shown(window->Btn_Get));
    EXPECT_EQ(window->List_Item.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, LoginDrawTest,
                         ::testing::Values(LoginShot{540, 960, SystemLanguage::English, "en"},
                                           LoginShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           LoginShot{1280, 720, SystemLanguage::English, "en"},
                                           LoginShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
