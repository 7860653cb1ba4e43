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
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/play/SceneryRegistration.h"
#include "game/progress/GameData.h"
#include "game/screens/ButtonOnOff.h"
#include "game/screens/ThemeItem.h"
#include "game/screens/UISetting.h"
#include "game/screens/UITheme.h"
#include "game/progress/ThemeManager.h"
#include "game/sound/QXSound2D.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UISetting;

struct SettingShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The settings window over the game scene's first level, drawn offscreen for a player
/// in the consent region with music switched off.
class SettingDrawTest : public OffscreenTest, public ::testing::WithParamInterface<SettingShot> {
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
        game::QXSound2D::ResetForTests();
    }

    std::string Picture() const {
        return std::string("setting-") + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
               "-" + GetParam().languageName + ".png";
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<UiOverlay> m_interface;
    SystemLanguage m_language = SystemLanguage::English;
};

TEST_P(SettingDrawTest, SwitchesShowTheirSavedStates) {
    game::GameData::SetGDPR_EUUser(1);
    game::QXSound2D::ResetForTests();
    game::QXSound2D::SetMuteBackground(true);
    UISetting* window = game::UIManager::Instance->OpenWindow<UISetting>(game::EUIName::Setting);
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    EXPECT_TRUE(window->Btn_Sound->IsOn);
    EXPECT_FALSE(window->Btn_BGM->IsOn);
    EXPECT_TRUE(window->Btn_Privacy->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, SettingDrawTest,
                         ::testing::Values(SettingShot{540, 960, SystemLanguage::English, "en"},
                                           SettingShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           SettingShot{1280, 720, SystemLanguage::English, "en"},
                                           SettingShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

/// The theme window over the same scene, with the second theme reached by progress
/// and the third owned and in use.
using ThemeDrawTest = SettingDrawTest;

TEST_P(ThemeDrawTest, TilesShowWhatEachThemeTakes) {
    game::ThemeManager& themes = m_runtime->world().CreateObject("Themes").AddComponent<game::ThemeManager>();
    themes.m_ThemeOwn.ProgressIndex = 2;
    themes.m_ThemeOwn.ProgressValue = 40;
    themes.GetTheme("Theme_02");
    game::GameData::SetThemeUse("Theme_02");
    auto* window = game::UIManager::Instance->OpenWindow<game::UITheme>(game::EUIName::Theme);
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    std::string picture = Picture();
    picture.replace(0, std::string("setting").size(), "theme");
    ASSERT_TRUE(m_renderer->WriteScreenshot(picture));
    ASSERT_NE(window->m_CurrentItem.Get(), nullptr);
    EXPECT_EQ(window->m_CurrentItem->m_Config.Key, "Theme_02");
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ThemeDrawTest,
                         ::testing::Values(SettingShot{540, 960, SystemLanguage::English, "en"},
                                           SettingShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           SettingShot{1280, 720, SystemLanguage::English, "en"},
                                           SettingShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
