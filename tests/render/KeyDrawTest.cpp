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
#include "game/progress/SkinManager.h"
#include "game/screens/KeyItem.h"
#include "game/screens/UIKey.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UIKey;

struct KeyShot {
    const char* form;
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The key chest over the game scene's level, drawn offscreen while keys remain and
/// once they are spent.
class KeyDrawTest : public OffscreenTest, public ::testing::WithParamInterface<KeyShot> {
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
        return std::string("key-") + GetParam().form + "-" + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height) + "-" + GetParam().languageName + ".png";
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<UiOverlay> m_interface;
    SystemLanguage m_language = SystemLanguage::English;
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
    const int openings = form == "nokeys" ? 3 : 1;
    for (int opening = 0; opening < openings; ++opening) {
        game::KeyItem* chest = window->m_Items[static_cast<size_t>(opening * 4 + (form == "nokeys" ? 0 : 1))].Get();
        ASSERT_NE(chest, nullptr);
        chest->ButtonEvent_Click();
    }
    // Past the openings and the counter's count.
    for (int frame = 0; frame < 330; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));

    const auto shown = [](const auto& widget) { return widget && widget->gameObject().activeInHierarchy(); };
    EXPECT_EQ(shown(window->Btn_VideoKey), form == "nokeys");
    EXPECT_EQ(shown(window->Btn_NoThanks), form == "nokeys");
    EXPECT_FALSE(shown(window->Btn_OK));
}

#define TW_KEY_SHOTS(form)                                                 \
    KeyShot{form, 540, 960, SystemLanguage::English, "en"},                \
        KeyShot{form, 540, 960, SystemLanguage::ChineseSimplified, "zh"},  \
        KeyShot{form, 1280, 720, SystemLanguage::English, "en"}, KeyShot { \
        form, 1280, 720, SystemLanguage::ChineseSimplified, "zh"           \
    }

INSTANTIATE_TEST_SUITE_P(FormsSizesAndLanguages, KeyDrawTest,
                         ::testing::Values(TW_KEY_SHOTS("keys"), TW_KEY_SHOTS("nokeys")), [](const auto& shot) {
                             return std::string(shot.param.form) + std::to_string(shot.param.width) + "x" +
                                    std::to_string(shot.param.height) + shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
