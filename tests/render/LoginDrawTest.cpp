#include <memory>
#include <string>

#include "engine/audio/AudioRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "engine/uidraw/UiOverlay.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/play/GameManager.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/play/SceneryRegistration.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/screens/UILogin.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"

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
class LoginDrawTest : public OffscreenTest, public ::testing::WithParamInterface<LoginShot> {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        m_language = game::SettingReader<game::SettingAsset>::Asset().Language;
        game::SettingReader<game::SettingAsset>::Asset().Language = GetParam().language;
        PlayerPrefs::Attach(&m_prefs);
        Resources::SetFallbackRoots({TW_TEST_GENERATED_ASSETS_DIR});
        static const bool registered =
            (RegisterPhysicsComponents(), RegisterRenderComponents(), RegisterAudioComponents(), RegisterUiComponents(),
             game::RegisterPlayComponents(), game::RegisterSceneryComponents(), game::RegisterWindowComponents(), true);
        (void)registered;
        StartRenderer(GetParam().width, GetParam().height);
        m_physics = std::make_unique<PhysicsWorld>(*m_runtime);
        game::BuildPlayScene(m_runtime->world());
        ASSERT_TRUE(game::CreateWindowRoot(m_runtime->world()));
        m_interface = std::make_unique<UiOverlay>(*m_renderer, *m_runtime);
        Frame();
    }
    void TearDown() override {
        m_interface.reset();
        m_physics.reset();
        OffscreenTest::TearDown();
        PlayerPrefs::Attach(nullptr);
        Resources::SetFallbackRoots({});
        game::SettingReader<game::SettingAsset>::Asset().Language = m_language;
    }

    std::string Picture() const {
        return std::string("login-") + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
               "-" + GetParam().languageName + ".png";
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<UiOverlay> m_interface;
    SystemLanguage m_language = SystemLanguage::English;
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
