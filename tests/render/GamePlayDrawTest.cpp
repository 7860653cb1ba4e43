/*
 * Draws the in-game panel in portrait and landscape and in two languages, then checks its caption
 * and skip button. The fixture sets language, sound, physics, renderer, scene and windows up in
 * that order; the test writes the player's progress, plays on, opens the panel and waits before it
 * takes the picture.
 */
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localization/SettingAsset.h"
#include "game/play/BallController.h"
#include "game/play/GameManager.h"
#include "game/play/PlayScene.h"
#include "game/progress/GameData.h"
#include "game/screens/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;

// One case of the suite. The language name goes into both the picture's file name and the test's
// name, so cases of one size must differ in it.
struct PanelShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The in-game panel over the first shipped level, drawn offscreen as a player sees
/// it a few seconds into a level: two keys owned, the replay and skip buttons shown.
class GamePlayDrawTest : public ScreenDrawTest, public ::testing::WithParamInterface<PanelShot> {
protected:
    void SetUp() override {
        ScreenDrawTest::SetUp();
        UseLanguage(GetParam().language);
        // A player that does nothing keeps the run silent. It is held statically, so TearDown has
        // to take it out again.
        game::GameManager::SetSoundPlayer([](std::string_view) {});
        // Physics joins the runtime ahead of the renderer, so it steps first each frame.
        m_physics = std::make_unique<PhysicsWorld>(*m_runtime);
        StartRenderer(GetParam().width, GetParam().height);
        game::BuildPlayScene(m_runtime->world());
        // A fatal assertion inside StartWindows returns from that function alone; the wrapper
        // makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(StartWindows());
    }
    void TearDown() override {
        ScreenDrawTest::TearDown();
        game::GameManager::SetSoundPlayer(nullptr);
    }

    std::string Picture() const {
        return PictureName("gameplay", GetParam().width, GetParam().height, GetParam().languageName);
    }
};

TEST_P(GamePlayDrawTest, ThePanelShowsTheCaptionKeysAndButtons) {
    // Levels count from 0 here and from 1 on screen, so index 5 is captioned with a 6.
    game::GameData::SetLevelIndex(5);
    game::GameData::SetLevelLastPlay(5);
    game::GameData::SetOwnKey(2);
    // Two seconds of game time (120 frames of 1/60 s) pass before the panel opens.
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
                             // Gives names such as 540x960en. GoogleTest wants them unique within
                             // the suite and free of characters like spaces and dashes.
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
