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
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/uidraw/UiOverlay.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/play/BallController.h"
#include "game/play/GameManager.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/play/SceneryRegistration.h"
#include "game/progress/GameData.h"
#include "game/screens/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"

namespace tw::test {
namespace {

using game::SystemLanguage;

struct PanelShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The in-game panel over the first shipped level, drawn offscreen as a player sees
/// it a few seconds into a level: two keys owned, the replay and skip buttons shown.
class GamePlayDrawTest : public OffscreenTest, public ::testing::WithParamInterface<PanelShot> {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        m_language = game::SettingReader<game::SettingAsset>::Asset().Language;
        game::SettingReader<game::SettingAsset>::Asset().Language = GetParam().language;
        PlayerPrefs::Attach(&m_prefs);
        Resources::SetFallbackRoots({TW_TEST_GENERATED_ASSETS_DIR});
        static const bool registered =
            (RegisterPhysicsComponents(), RegisterRenderComponents(), RegisterAudioComponents(), RegisterUiComponents(),
             game::RegisterSceneryComponents(), game::RegisterPlayComponents(), game::RegisterWindowComponents(), true);
        (void)registered;
        game::GameManager::SetSoundPlayer([](std::string_view) {});
        m_physics = std::make_unique<PhysicsWorld>(*m_runtime);
        StartRenderer(GetParam().width, GetParam().height);
        game::BuildPlayScene(m_runtime->world());
        ASSERT_TRUE(game::CreateWindowRoot(m_runtime->world()));
        m_interface = std::make_unique<UiOverlay>(*m_renderer, *m_runtime);
    }
    void TearDown() override {
        m_interface.reset();
        // Physics leaves the runtime before the runtime goes.
        m_physics.reset();
        OffscreenTest::TearDown();
        game::GameManager::SetSoundPlayer(nullptr);
        PlayerPrefs::Attach(nullptr);
        Resources::SetFallbackRoots({});
        game::SettingReader<game::SettingAsset>::Asset().Language = m_language;
    }

    std::string Picture() const {
        return std::string("gameplay-") + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
               "-" + GetParam().languageName + ".png";
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<UiOverlay> m_interface;
    SystemLanguage m_language = SystemLanguage::English;
};

TEST_P(GamePlayDrawTest, ThePanelShowsTheCaptionKeysAndButtons) {
    game::GameData::SetLevelIndex(5);
    game::GameData::SetLevelLastPlay(5);
    game::GameData::SetOwnKey(2);
    for (int frame = 0; frame < 120; ++frame) m_runtime->Frame(1.0 / 60.0);
    game::UIGamePlay* panel = game::UIManager::Instance->OpenWindow<game::UIGamePlay>(
        game::EUIName::GamePlay, [](game::UIGamePlay& opened) { opened.Open(true); });
    ASSERT_NE(panel, nullptr);
    panel->ActiveReplayButton(true);
    // Past the skip button's delay.
    for (int frame = 0; frame < 320; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));
    EXPECT_EQ(panel->Label_Title->text(),
              std::string(GetParam().language == SystemLanguage::English ? "Level" : "关卡") + " 6");
    EXPECT_TRUE(panel->Btn_Skip->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, GamePlayDrawTest,
                         ::testing::Values(PanelShot{540, 960, SystemLanguage::English, "en"},
                                           PanelShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           PanelShot{1280, 720, SystemLanguage::English, "en"},
                                           PanelShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
