/*
 * Draws the skin window with a mixture of skins and checks that its preview holds a model. The
 * fixture builds the play scene and windows in the shot's language, then the test grants skins,
 * opens the window, selects another skin and saves a picture. Frames are run twice, once after
 * opening so that the pages can fill and once after the selection so that the preview can follow
 * it.
 */
#include <memory>
#include <string>

#include "game/localization/SettingAsset.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/screens/ShowSkinControl.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPage.h"
#include "game/screens/UISkin.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UISkin;

// One size and language to draw; languageName is the short form used in file and test names.
struct SkinShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The skin screen over the game scene, with a few skins owned, one worn and an
/// unowned one selected, drawn offscreen.
class SkinDrawTest : public ScreenDrawTest, public ::testing::WithParamInterface<SkinShot> {
protected:
    // The level index is written before the scene is built, so the scene and windows start with it
    // in place. The closing Frame() draws once before any test opens a window.
    void SetUp() override {
        ScreenDrawTest::SetUp();
        UseLanguage(GetParam().language);
        // Past the first levels, whose guide would show over every window.
        game::GameData::SetLevelIndex(6);
        StartPlayScene(GetParam().width, GetParam().height);
        ASSERT_NO_FATAL_FAILURE(StartWindows());
        Frame();
    }
    std::string Picture() const {
        return PictureName("skin", GetParam().width, GetParam().height, GetParam().languageName);
    }
};

TEST_P(SkinDrawTest, PagesPreviewAndBuyButton) {
    game::GameData::SetCoin(1260);
    game::GameData::SetOwnKey(1);
    // Adds a manager only when none exists yet, so a scene that already has one keeps it and no
    // second one is created.
    if (!game::SkinManager::Instance) m_runtime->world().CreateObject("Application").AddComponent<game::SkinManager>();
    game::SkinManager& skins = *game::SkinManager::Instance;
    skins.AddSkin(game::ESkinLimitType::Own, "Skin_02", 0, game::ESkinUnlockTypeBM::None, 0);
    skins.AddSkin(game::ESkinLimitType::Own, "Skin_05", 0, game::ESkinUnlockTypeBM::None, 0);
    // The duration is in seconds: 3 * 3600 + 25 * 60 = 12300, or 3 hours 25 minutes.
    skins.AddSkin(game::ESkinLimitType::Time, "Skin_07", 3 * 3600 + 25 * 60, game::ESkinUnlockTypeBM::None, 0);
    // Skin_02 was added above, so the skin in use is one the player owns. It is set before the
    // window opens.
    game::GameData::SetSkinUse("Skin_02");
    UISkin* window = game::UIManager::Instance->OpenWindow<UISkin>(game::EUIName::Skin);
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 30; ++frame) m_runtime->Frame(1.0 / 60.0);
    // Guards the index into the first page on the next line.
    ASSERT_TRUE(window->List_SkinPage.size() > 0);
    // Skin_04 is not among the skins added above. If the first page has no such item, the
    // selection stays as it was and the picture is still taken.
    if (game::SkinItem* unowned = window->List_SkinPage[0]->GetItem("Skin_04")) window->SetSkinSelect(*unowned);
    // Another 60 frames give the preview one second to settle on the new selection.
    for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));
    // The control is checked before its model is read. Both checks follow the screenshot, so a
    // missing model still leaves a picture behind.
    ASSERT_NE(window->m_ShowSkinControl.Get(), nullptr);
    EXPECT_NE(window->m_ShowSkinControl->Model(), nullptr);
}

// Two sizes in two languages make four runs of the test.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, SkinDrawTest,
                         ::testing::Values(SkinShot{540, 960, SystemLanguage::English, "en"},
                                           SkinShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           SkinShot{1280, 720, SystemLanguage::English, "en"},
                                           SkinShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             // Yields names such as "540x960en", made of letters and digits as
                             // GoogleTest requires, and distinct for each of the four shots.
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
