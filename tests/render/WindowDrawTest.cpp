#include <array>
#include <memory>
#include <string>
#include <tuple>

#include "engine/audio/AudioRegistration.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/uidraw/UiOverlay.h"
#include "game/localization/LocalizationSetting.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/play/SceneryRegistration.h"
#include "game/ui/UIFloatingTips.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMessageBox.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"
#include "tools/demo/ChainDemo.h"

namespace tw::test {
namespace {

using game::SystemLanguage;

struct WindowShot {
    int width;
    int height;
    SystemLanguage language;
    const char* languageName;
};

/// The message box and a floating tip opened through the window manager over the chain
/// demo's level, drawn offscreen, then the box's button pressed the way a player would.
class WindowDrawTest : public OffscreenTest, public ::testing::WithParamInterface<WindowShot> {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        m_language = game::SettingReader<game::SettingAsset>::Asset().Language;
        game::SettingReader<game::SettingAsset>::Asset().Language = GetParam().language;
        PlayerPrefs::Attach(&m_prefs);
        Resources::SetFallbackRoots({TW_TEST_GENERATED_ASSETS_DIR});
        // Everything the window root's template holds: its audio source and frame-rate text too.
        static const bool registered = (RegisterRenderComponents(), RegisterAudioComponents(), RegisterUiComponents(),
                                        game::RegisterSceneryComponents(), game::RegisterWindowComponents(), true);
        (void)registered;
        StartRenderer(GetParam().width, GetParam().height);
        BuildChainDemo(m_runtime->world(), 60);
        ASSERT_TRUE(game::CreateWindowRoot(m_runtime->world()));
        m_interface = std::make_unique<UiOverlay>(*m_renderer, *m_runtime);
    }
    void TearDown() override {
        m_interface.reset();
        OffscreenTest::TearDown();
        PlayerPrefs::Attach(nullptr);
        Resources::SetFallbackRoots({});
        game::SettingReader<game::SettingAsset>::Asset().Language = m_language;
    }

    std::string Picture(const char* what) const {
        return std::string("window-") + what + "-" + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height) + "-" + GetParam().languageName + ".png";
    }
    /// Pixels of the last frame inside a label's rectangle that are near white: the
    /// glyphs' fill, whatever lies behind them.
    int InkIn(const Text& label) const {
        const auto& rect = *label.gameObject().GetComponent<RectTransform>();
        const Canvas& canvas = *label.gameObject().GetComponentInParent<Canvas>();
        const Rect local = rect.rect();
        const float toPixels = static_cast<float>(m_image.width) / canvas.screen().window.x;
        const Vector2 topLeft =
            canvas.CanvasToScreen(rect.localToCanvas().Apply(Vector2{local.min.x, local.max.y})) * toPixels;
        const Vector2 bottomRight =
            canvas.CanvasToScreen(rect.localToCanvas().Apply(Vector2{local.max.x, local.min.y})) * toPixels;
        int ink = 0;
        for (int y = std::max(0, static_cast<int>(topLeft.y)); y < std::min(m_image.height, int(bottomRight.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(topLeft.x)); x < std::min(m_image.width, int(bottomRight.x));
                 ++x) {
                const Rgba pixel = Pixel(x, y);
                const bool light = pixel.r > 230 && pixel.g > 230 && pixel.b > 230;
                const bool dark = pixel.r < 110 && pixel.g < 110 && pixel.b < 130;
                ink += light || dark ? 1 : 0;
            }
        }
        return ink;
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<UiOverlay> m_interface;
    SystemLanguage m_language = SystemLanguage::English;
};

TEST_P(WindowDrawTest, TheMessageBoxAndATipReadInTheLanguageAndTheButtonClosesTheBox) {
    auto& texts = game::LocalizationSetting::Instance();
    game::UIManager& manager = *game::UIManager::Instance;
    game::UIMessageBox* box = manager.OpenWindow<game::UIMessageBox>(
        game::EUIName::MessageBox, [&](game::UIMessageBox& opened) { opened.Open(texts.GetString("2037"), ""); });
    ASSERT_NE(box, nullptr);
    manager.CreatFloatingTips(texts.GetString("1032"));
    // Past the pop-in of both, before the tip leaves.
    for (int frame = 0; frame < 30; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    ASSERT_TRUE(m_renderer->WriteScreenshot(Picture("messagebox")));

    EXPECT_EQ(box->Text_Btn->text(), texts.GetString("1016"));
    EXPECT_GT(InkIn(*box->Text_Info.Get()), 150) << "the message";
    EXPECT_GT(InkIn(*box->Text_Btn.Get()), 80) << "the caption";
    const auto* tip = manager.GetOpenWindow<game::UIFloatingTips>(game::EUIName::FloatingTips);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Label_Info->text(), texts.GetString("1032"));
    EXPECT_GT(InkIn(*tip->Label_Info.Get()), 80) << "the tip";

    const Result<Vector2> sure = FindTapPoint(m_runtime->world(), "UIRoot/RootWindow/MessageBox/Box/Btn_Sure");
    ASSERT_TRUE(sure.ok()) << sure.error();
    PointerRouter router;
    EXPECT_EQ(router.Press(m_runtime->world(), *sure), PointerRouter::Owner::Interface);
    router.Release(m_runtime->world(), *sure);
    m_runtime->Frame(1.0 / 60.0);
    EXPECT_EQ(manager.GetOpenWindow<game::UIMessageBox>(game::EUIName::MessageBox), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, WindowDrawTest,
                         ::testing::Values(WindowShot{540, 960, SystemLanguage::English, "en"},
                                           WindowShot{540, 960, SystemLanguage::ChineseSimplified, "zh"},
                                           WindowShot{1280, 720, SystemLanguage::English, "en"},
                                           WindowShot{1280, 720, SystemLanguage::ChineseSimplified, "zh"}),
                         [](const auto& shot) {
                             return std::to_string(shot.param.width) + "x" + std::to_string(shot.param.height) +
                                    shot.param.languageName;
                         });

}  // namespace
}  // namespace tw::test
