#include <memory>
#include <string>

#include "engine/audio/AudioRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiComponents.h"
#include "engine/uidraw/UiOverlay.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/play/SceneryRegistration.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/screens/ShowSkinControl.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPage.h"
#include "game/screens/UISkin.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"

namespace tw::test {
namespace {

using game::SystemLanguage;
using game::UISkin;

struct SkinShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The skin screen over the game scene, with a few skins owned, one worn and an
/// unowned one selected, drawn offscreen.
class SkinDrawTest : public OffscreenTest, public ::testing::WithParamInterface<SkinShot> {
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
        // Past the first levels, whose guide would show over every window.
        game::GameData::SetLevelIndex(6);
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
        return std::string("skin-") + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" +
               GetParam().languageName + ".png";
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<UiOverlay> m_interface;
    SystemLanguage m_language = SystemLanguage::English;
};

TEST_P(SkinDrawTest, PagesPreviewAndBuyButton) {
    game::GameData::SetCoin(1260);
    game::GameData::SetOwnKey(1);
    if (!game::SkinManager::Instance) m_runtime->world().CreateObject("Application").AddComponent<game::SkinManager>();
    game::SkinManager& skins = *game::SkinManager::Instance;
    skins.AddSkin(game::ESkinLimitType::Own, "Skin_02", 0, game::ESkinUnlockTypeBM::None, 0);
    skins.AddSkin(game::ESkinLimitType::Own, "Skin_05", 0, game::ESkinUnlockTypeBM::None, 0);
    skins.AddSkin(game::ESkinLimitType::Time, "Skin_07", 3 * 3600 + 25 * 60, game::ESkinUnlockTypeBM::None, 0);
    game::GameData::SetSkinUse("Skin_02");
    UISkin* window = game::UIManager::Instance->OpenWindow<UISkin>(game::EUIName::Skin);
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 30; ++frame) m_runtime->Frame(1.0 / 60.0);
    ASSERT_TRUE(window->List_SkinPage.size() > 0);
    if (game::SkinItem* unowned = window->List_SkinPage[0]->GetItem("Skin_04")) window->SetSkinSelect(*unowned);
    for (int frame = 0; frame < 60; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture()));
    ASSERT_NE(window->m_ShowSkinControl.Get(), nullptr);
    EXPECT_NE(window->m_ShowSkinControl->Model(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, SkinDrawTest,
                         ::testing::Values(SkinShot{540, 960, SystemLanguage::English, "en"},
                                           SkinShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           SkinShot{1280, 720, SystemLanguage::English, "en"},
                                           SkinShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
