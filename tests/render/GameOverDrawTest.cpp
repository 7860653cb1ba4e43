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
#include "game/screens/UIGameOver.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UIGameOver;

struct ResultShot {
    const char* form;
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The result screen over the game scene's first level, drawn offscreen in each of
/// its forms: a win with each offer, and a loss.
class GameOverDrawTest : public OffscreenTest, public ::testing::WithParamInterface<ResultShot> {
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
        UIGameOver::NextWinType = UIGameOver::WinType::OpenChest;
    }

    std::string Picture() const {
        return std::string("gameover-") + GetParam().form + "-" + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height) + "-" + GetParam().languageName + ".png";
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<UiOverlay> m_interface;
    SystemLanguage m_language = SystemLanguage::English;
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

    const auto shown = [](const auto& widget) { return widget && widget->gameObject().activeInHierarchy(); };
    EXPECT_TRUE(shown(win ? window->Btn_ContinueWin : window->Btn_ContinueLose));
    EXPECT_EQ(shown(window->Btn_OpenChest), form == "chest");
    EXPECT_EQ(shown(window->Btn_Turntable), form == "turntable");
    EXPECT_EQ(shown(window->Btn_MoreDiamond), form == "morediamond");
    EXPECT_EQ(shown(window->Btn_Skip), !win);
}

#define TW_RESULT_SHOTS(form)                                                    \
    ResultShot{form, 540, 960, SystemLanguage::English, "en"},                   \
        ResultShot{form, 540, 960, SystemLanguage::ChineseSimplified, "zh"},     \
        ResultShot{form, 1280, 720, SystemLanguage::English, "en"}, ResultShot { \
        form, 1280, 720, SystemLanguage::ChineseSimplified, "zh"                 \
    }

INSTANTIATE_TEST_SUITE_P(FormsSizesAndLanguages, GameOverDrawTest,
                         ::testing::Values(TW_RESULT_SHOTS("chest"), TW_RESULT_SHOTS("turntable"),
                                           TW_RESULT_SHOTS("morediamond"), TW_RESULT_SHOTS("lose")),
                         [](const auto& shot) {
                             return std::string(shot.param.form) + std::to_string(shot.param.width) + "x" +
                                    std::to_string(shot.param.height) + shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
