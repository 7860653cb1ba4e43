/*
 * Opens a message box and a floating tip together, saves a picture, and checks their texts both as
 * stored strings and as pixels in the drawn frame. It then finds the box's button by its path,
 * presses and releases it through the pointer router, and expects the window manager to have no
 * message box left. The pixel checks read the last frame, so they come before the press.
 */
#include <array>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSetting.h"
#include "game/localization/SettingAsset.h"
#include "game/ui/UIFloatingTips.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMessageBox.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

using game::SystemLanguage;

/// The message box and a floating tip opened through the window manager over the chain
/// demo's level, drawn offscreen, then the box's button pressed the way a player would.
class WindowDrawTest : public ScreenShotTest {
protected:
    WindowDrawTest() : ScreenShotTest(ScreenBackdrop::ChainDemo, FirstFrame::LeftToTheTest) {}

    std::string Picture(const char* what) const { return ShotPicture(std::string("window-") + what); }
    /// Pixels of the last frame inside a label's rectangle that are near white: the
    /// glyphs' fill, whatever lies behind them.
    int InkIn(const Text& label) const {
        // The first two values are the rectangle's starting column and row, the last two its end,
        // which the loops leave out. An empty rectangle gives 0.
        const std::array<int, 4> box = PixelRect(*label.gameObject().GetComponent<RectTransform>(),
                                                 *label.gameObject().GetComponentInParent<Canvas>());
        int ink = 0;
        for (int y = box[1]; y < box[3]; ++y) {
            for (int x = box[0]; x < box[2]; ++x) {
                const Rgba pixel = Pixel(x, y);
                // A pixel counts when its channels are all light or all dark, and mid tones are
                // left out: (240, 240, 240) and (100, 100, 120) count, (150, 150, 150) does not.
                const bool light = pixel.r > 230 && pixel.g > 230 && pixel.b > 230;
                const bool dark = pixel.r < 110 && pixel.g < 110 && pixel.b < 130;
                ink += light || dark ? 1 : 0;
            }
        }
        return ink;
    }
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
    // The loop above ran 30 steps of 1/60 s, half a second of game time.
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
    // The press has to be claimed by the interface, which shows that it did not fall through to
    // the level behind the box.
    EXPECT_EQ(router.Press(m_runtime->world(), *sure), PointerRouter::Owner::Interface);
    router.Release(m_runtime->world(), *sure);
    // The release is followed by one frame before the box is looked up. The lookup goes through
    // the manager because the pointer in `box` may no longer refer to a live window.
    m_runtime->Frame(1.0 / 60.0);
    EXPECT_EQ(manager.GetOpenWindow<game::UIMessageBox>(game::EUIName::MessageBox), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, WindowDrawTest, ::testing::ValuesIn(ScreenShots()), ScreenShotName);

}  // namespace
}  // namespace tw::test
