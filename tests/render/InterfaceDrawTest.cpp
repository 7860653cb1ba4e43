/*
 * Draws the UI/TestWindow template over the chain demo's level and checks the picture by sampling
 * pixels at places worked out from the widgets' own rectangles. Open builds the level, window,
 * overlay and first picture; At turns a widget path and a share of its rectangle into a pixel
 * position, and PixelAt and Ink read m_image there. That image is a snapshot, so after changing a
 * widget a test has to run a frame and capture again before it samples.
 */
#include <algorithm>
#include <string>

#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/uidraw/UiOverlay.h"
#include "tests/render/OffscreenFixture.h"
#include "tools/demo/ChainDemo.h"

namespace tw::test {
namespace {

/// The test window (every widget kind) over the chain demo's level, drawn offscreen.
class InterfaceDrawTest : public OffscreenTest {
protected:
    void Open(int width, int height) {
        StartRenderer(width, height);
        Resources::SetFallbackRoots({TW_TEST_GENERATED_ASSETS_DIR});
        // The comma expression makes registration the initialiser of a static local, so it runs
        // once per process however many tests open the window.
        static const bool registered = (RegisterUiComponents(), true);
        (void)registered;
        BuildChainDemo(m_runtime->world(), 60);
        Result<const Template*> window = Resources::TryLoadTemplate("UI/TestWindow");
        ASSERT_TRUE(window) << window.error();
        // The world owns the instance; this pointer only borrows it for the widget lookups.
        m_window = &m_runtime->world().Instantiate((*window)->root());
        m_interface = std::make_unique<UiOverlay>(*m_renderer, *m_runtime);
        Frame();
        const std::string picture = "interface-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        ASSERT_TRUE(m_renderer->WriteScreenshot(picture));
    }
    void TearDown() override {
        // The overlay was built on the renderer and the runtime, so it goes before the base class
        // takes its own things down.
        m_interface.reset();
        OffscreenTest::TearDown();
    }

    // Paths start below the window's root, as in "Panel/Play/Label".
    GameObject& Widget(const std::string& path) {
        Transform* found = m_window->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    /// A point of a widget's rectangle (0..1 each way, y up) in drawable pixels, y down.
    Vector2 At(const std::string& path, const Vector2& share) {
        const RectTransform& rect = *Widget(path).GetComponent<RectTransform>();
        // Local y points up, so share {0, 1} is the top left corner and {0.5, 0.5} the middle. The
        // point goes from the widget's space to the canvas and on to window points; the last
        // factor is pixels per point, which would be 2 for a 1080-pixel image of a 540-point
        // window.
        const Rect local = rect.rect();
        const Vector2 canvasPoint = rect.localToCanvas().Apply(local.min + local.size() * share);
        const Canvas& canvas = *m_window->GetComponent<Canvas>();
        const Vector2 points = canvas.CanvasToScreen(canvasPoint);
        return points * (static_cast<float>(m_image.width) / canvas.screen().window.x);
    }
    Rgba PixelAt(const std::string& path, const Vector2& share) {
        const Vector2 where = At(path, share);
        // The cast drops the fraction, which picks the pixel that contains the point.
        return Pixel(static_cast<int>(where.x), static_cast<int>(where.y));
    }
    /// Light and dark pixels inside a widget's rectangle: a label's fill and outline.
    std::pair<int, int> Ink(const std::string& path) {
        // Top left and bottom right corners in pixels. As y now points down, rows run from the
        // first to the second, and the clamping leaves out whatever part of the widget lies off
        // the image.
        const Vector2 corner = At(path, {0, 1});
        const Vector2 opposite = At(path, {1, 0});
        int light = 0;
        int dark = 0;
        for (int y = std::max(0, static_cast<int>(corner.y));
             y < std::min(m_image.height, static_cast<int>(opposite.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(corner.x));
                 x < std::min(m_image.width, static_cast<int>(opposite.x)); ++x) {
                const Rgba pixel = Pixel(x, y);
                // Pixels between the two limits, such as blended glyph edges, count as neither
                // light nor dark.
                if (pixel.r > 235 && pixel.g > 225) ++light;
                if (pixel.r < 90 && pixel.g < 90 && pixel.b < 110) ++dark;
            }
        }
        return {light, dark};
    }
    // Shared by both window sizes: samples are given as shares of a rectangle, so the same checks
    // hold wherever the layout puts the widgets.
    void ExpectWidgetsWhereTheirRectanglesSay() {
        // The buttons' faces are their tints over the light picture.
        const Rgba play = PixelAt("Panel/Play", {0.15f, 0.5f});
        EXPECT_GT(play.g, 150);
        EXPECT_LT(play.r, 140);
        EXPECT_LT(play.b, 110);
        const Rgba chinese = PixelAt("Panel/PlayChinese", {0.15f, 0.5f});
        EXPECT_GT(chinese.r, 200);
        EXPECT_LT(chinese.b, 90);
        // The countdown is filled 0.6 clockwise from twelve: upper right red, upper left badge gold.
        const Rgba filled = PixelAt("Panel/Badge/Countdown", {0.8f, 0.75f});
        // A fill of 0.6 covers 216 degrees. In a square rectangle {0.8, 0.75} lies about 50
        // degrees clockwise from twelve, inside the fill, and {0.2, 0.75} about 310 degrees,
        // outside it.
        const Rgba unfilled = PixelAt("Panel/Badge/Countdown", {0.2f, 0.75f});
        EXPECT_GT(filled.r, 200);
        EXPECT_LT(filled.g, 150);
        EXPECT_GT(unfilled.g, 170) << "the badge shows where the countdown has run out";
        // The progress bar is green to 0.65 of its width, the dark track after.
        const Rgba done = PixelAt("Panel/ProgressBack/ProgressFill", {0.3f, 0.5f});
        const Rgba left = PixelAt("Panel/ProgressBack/ProgressFill", {0.9f, 0.5f});
        EXPECT_GT(done.g, 200);
        EXPECT_LT(left.g, 130);
        // The bar's sliced picture keeps its rounded end where the fill stops.
        const Rgba endCorner = PixelAt("Panel/ProgressBack/ProgressFill", {0.65f - 6.0f / 704.0f, 1.0f - 6.0f / 48.0f});
        // Both samples sit 6 units left of the fill's end, reckoning the bar as 704 by 48, so x is
        // about 0.641. Only the height differs, 0.875 against 0.5: a square end would be green at
        // both.
        const Rgba endMiddle = PixelAt("Panel/ProgressBack/ProgressFill", {0.65f - 6.0f / 704.0f, 0.5f});
        EXPECT_LT(endCorner.g, 170) << "the fill's end is rounded, not square";
        EXPECT_GT(endMiddle.g, 200);
        // The shelf's mask cuts the last tile at the shelf's right edge.
        EXPECT_TRUE(IsTileBlue(PixelAt("Shelf/Row/Tile5", {0.15f, 0.5f})));
        EXPECT_FALSE(IsTileBlue(PixelAt("Shelf/Row/Tile5", {0.85f, 0.5f}))) << "drawn outside its mask";
        // Labels hold white fill with a dark outline round it.
        for (const char* label :
             {"Panel/Play/Label", "Panel/PlayChinese/Label", "Score", "Panel/Title", "Panel/Badge/Seconds"}) {
            const auto [light, dark] = Ink(label);
            EXPECT_GT(light, 40) << label;
            EXPECT_GT(dark, 40) << label;
        }
    }

    static bool IsTileBlue(const Rgba& pixel) { return pixel.b > 200 && pixel.r < 120 && pixel.g > 110; }

    GameObject* m_window = nullptr;
    std::unique_ptr<UiOverlay> m_interface;
};

TEST_F(InterfaceDrawTest, PortraitPhoneWindow) {
    Open(540, 960);
    ExpectWidgetsWhereTheirRectanglesSay();
    // Widgets of one texture share a draw call.
    EXPECT_LT(m_interface->drawCalls(), 40);
}

TEST_F(InterfaceDrawTest, LandscapeWindowKeepsTheLayoutCentredAndWhole) {
    Open(1280, 720);
    ExpectWidgetsWhereTheirRectanglesSay();
    // The panel's middle must fall on 640, half of the 1280-pixel width, give or take two pixels.
    const Vector2 panelLeft = At("Panel", {0, 0.5f});
    const Vector2 panelRight = At("Panel", {1, 0.5f});
    EXPECT_NEAR((panelLeft.x + panelRight.x) * 0.5f, 640.0f, 2.0f);
    // With y pointing down, a top edge above 0 means the score is not cut off by the top of the
    // image.
    EXPECT_GT(At("Score", {0.5f, 1}).y, 0.0f);
}

TEST_F(InterfaceDrawTest, OnlyAChangedWidgetIsBuiltAgain) {
    Open(540, 960);
    // Open has already drawn the window once, so this second frame finds nothing changed. The
    // count checked is that of the latest frame, not a running total.
    m_runtime->Frame(1.0 / 60.0);
    EXPECT_EQ(m_interface->builder().rebuiltCount(), 0) << "an unchanged screen builds nothing again";
    Widget("Panel/Badge/Countdown").GetComponent<Image>()->SetFillAmount(0.3f);
    m_runtime->Frame(1.0 / 60.0);
    EXPECT_EQ(m_interface->builder().rebuiltCount(), 1);
    m_image = m_renderer->CaptureFrame();
    // This point lies straight below the centre, 180 degrees from twelve: inside the former fill
    // of 216 degrees, outside the new one of 108.
    const Rgba emptied = PixelAt("Panel/Badge/Countdown", {0.5f, 0.2f});
    EXPECT_GT(emptied.g, 170) << "the countdown's lower half has run out";
}

TEST_F(InterfaceDrawTest, TheButtonAndToggleShowTheirLooks) {
    Open(540, 960);
    auto& button = *Widget("Controls/Settings").GetComponent<Button>();
    // Captures afresh, saves a picture named after the look, and samples near the button's left
    // edge. Call it after a frame has drawn the look in question.
    const auto face = [&](const char* look) {
        m_image = m_renderer->CaptureFrame();
        EXPECT_TRUE(m_renderer->WriteScreenshot(std::string("interface-button-") + look + ".png"));
        return PixelAt("Controls/Settings", {0.08f, 0.5f});
    };
    const Rgba normal = face("normal");
    EXPECT_GT(normal.b, 200);
    EXPECT_LT(normal.r, 120);

    button.SetFocused(true, true);
    Frame();
    const Rgba focused = face("focused");
    // Compared with the normal face and not with a fixed colour: the drop in blue must be more
    // than 60 levels.
    EXPECT_LT(focused.b, normal.b - 60) << "the highlighted tint takes the blue down";

    // The button was given focus just before, so this also asks that the disabled look be the one
    // that shows.
    button.SetInteractable(false);
    Frame();
    const Rgba disabled = face("disabled");
    EXPECT_LT(disabled.b, normal.b - 60);
    EXPECT_LT(disabled.g, normal.g) << "greyed and fainter over the level";

    auto& toggle = *Widget("Controls/Sound").GetComponent<Toggle>();
    // Still reads the image captured for the disabled button, where the toggle has not been
    // touched yet.
    EXPECT_GT(PixelAt("Controls/Sound/Box", {0.5f, 0.5f}).g, 200) << "the checkmark of a toggle that is on";
    toggle.SetIsOn(false);
    Frame();
    m_image = m_renderer->CaptureFrame();
    EXPECT_LT(PixelAt("Controls/Sound/Box", {0.5f, 0.5f}).g, 80) << "the empty box";
}

// Samples one point of the last tile twice, past the shelf's right edge. It must lack the tile's
// blue while the mask is on and show it once the mask component alone is disabled, which proves
// that the mask and not the layout hid it.
TEST_F(InterfaceDrawTest, AMaskClipsOnlyWhileEnabled) {
    Open(540, 960);
    const Vector2 share{0.85f, 0.5f};
    EXPECT_FALSE(IsTileBlue(PixelAt("Shelf/Row/Tile5", share)));
    Widget("Shelf").GetComponent<RectMask>()->SetEnabled(false);
    m_runtime->Frame(1.0 / 60.0);
    m_image = m_renderer->CaptureFrame();
    EXPECT_TRUE(IsTileBlue(PixelAt("Shelf/Row/Tile5", share))) << "the tile reaches past the shelf";
}

}  // namespace
}  // namespace tw::test
