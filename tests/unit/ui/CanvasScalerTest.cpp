/*
 * Checks how a canvas is scaled to a screen and how points convert between the two. The expected
 * scales are first compared with the pure Expand calculation, then the same screens are applied to
 * a real layout whose widget corners are mapped back to the window. Widgets are laid out in canvas
 * units with y up, while window points have y down. SetScreen has to come before the corners are
 * read, since they depend on the canvas size it leads to.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "UiTree.h"

namespace tw::test {
namespace {

// The screen holds the window size in points, then its size in pixels; the two differ only on
// high-DPI screens.
struct ScreenCase {
    const char* name;
    ScreenSize screen;
    float pointsPerUnit;
    Vector2 canvasSize;
    float pixelsPerUnit;
};

// The scale is the smaller of width / 1080 and height / 1920. For 1280x720 these are 1.185 and
// 0.375, so 0.375 wins and the canvas becomes 3413.3 by 1920 units. Pixels per unit multiply that
// scale by pixels per point: 0.5625 * 2 = 1.125 in the last case.
const ScreenCase kScreens[] = {
    {"half size portrait", {{540, 960}, {540, 960}}, 0.5f, {1080, 1920}, 0.5f},
    {"9:21 portrait", {{1080, 2520}, {1080, 2520}}, 1.0f, {1080, 2520}, 1.0f},
    {"720p landscape", {{1280, 720}, {1280, 720}}, 0.375f, {1280 / 0.375f, 1920}, 0.375f},
    {"1080p landscape", {{1920, 1080}, {1920, 1080}}, 0.5625f, {1920 / 0.5625f, 1920}, 0.5625f},
    {"high-DPI portrait", {{540, 960}, {1080, 1920}}, 0.5f, {1080, 1920}, 1.0f},
    {"high-DPI landscape", {{1920, 1080}, {3840, 2160}}, 0.5625f, {1920 / 0.5625f, 1920}, 1.125f},
};

TEST(CanvasScaler, MatchesTheSmallerRatioSoTheCanvasCoversTheReference) {
    for (const ScreenCase& c : kScreens) {
        const CanvasScale scale = CanvasScaler::Expand({1080, 1920}, c.screen);
        EXPECT_FLOAT_EQ(scale.pointsPerUnit, c.pointsPerUnit) << c.name;
        ExpectNear(scale.canvasSize, c.canvasSize, c.name);
        EXPECT_FLOAT_EQ(scale.pixelsPerUnit, c.pixelsPerUnit) << c.name;
    }
    // With a zero window both ratios would be 0, and dividing the window by such a scale gives no
    // usable canvas size; the expected scale is 1 instead.
    const CanvasScale empty = CanvasScaler::Expand({1080, 1920}, {{0, 0}, {0, 0}});
    EXPECT_FLOAT_EQ(empty.pointsPerUnit, 1.0f) << "a minimised window divides by nothing";
}

/// A full-screen portrait layout of the reference size: a centred frame with widgets
/// in its corners and middle, and widgets pinned to the canvas's own corners.
class FullLayout {
public:
    // The world creates the objects and this class only keeps pointers to them, so the runtime
    // must outlive the layout. The tests declare the runtime first for that reason.
    explicit FullLayout(World& world) {
        GameObject& root = world.CreateObject("Menu");
        m_canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        root.AddComponent<RectTransform>();
        m_frame = &AddWidget(world, root, "Frame", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}});
        GameObject& frame = m_frame->gameObject();
        // Most placements pin a widget to one point, with the last pair as its size; Footer is
        // anchored across the frame's width, so its width of 0 adds nothing to the stretch. Hint
        // reaches from (1000, 1800) to (1080, 1920), exactly the far corner of the reference, so
        // it would leave the window if the canvas were any smaller than that.
        m_widgets = {
            m_frame,
            &AddWidget(world, frame, "Back", {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {160, 160}}),
            &AddWidget(world, frame, "Coins", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {300, 120}}),
            &AddWidget(world, frame, "Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {600, 180}}),
            &AddWidget(world, frame, "Footer", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}}),
            &AddWidget(world, frame, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {900, 200}}),
            &AddWidget(world, root, "Pause", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {120, 120}}),
            &AddWidget(world, root, "Hint", {{0, 0}, {0, 0}, {0, 0}, {1000, 1800}, {80, 120}}),
        };
    }

    Canvas& canvas() { return *m_canvas; }
    const RectTransform& frame() const { return *m_frame; }
    const std::vector<const RectTransform*>& widgets() const { return m_widgets; }

private:
    Canvas* m_canvas;
    RectTransform* m_frame;
    std::vector<const RectTransform*> m_widgets;
};

TEST(CanvasScaler, EveryWidgetOfAReferenceLayoutStaysInsideTheWindow) {
    for (const ScreenCase& c : kScreens) {
        // A new runtime for each screen keeps one case's canvas from affecting the next.
        Runtime runtime;
        FullLayout layout(runtime.world());
        layout.canvas().SetScreen(c.screen);
        const Vector2 window = c.screen.window;
        for (const RectTransform* widget : layout.widgets()) {
            for (const Vector2& corner : widget->canvasCorners()) {
                const Vector2 onScreen = layout.canvas().CanvasToScreen(corner);
                const std::string what = std::string(c.name) + " " + widget->gameObject().name();
                // The frame touches the window's edges on screens of the reference shape, so
                // rounding alone could push a corner slightly outside; the tolerance absorbs that.
                EXPECT_GE(onScreen.x, -1e-3f) << what;
                EXPECT_GE(onScreen.y, -1e-3f) << what;
                EXPECT_LE(onScreen.x, window.x + 1e-3f) << what;
                EXPECT_LE(onScreen.y, window.y + 1e-3f) << what;
            }
        }
        // The portrait frame is centred, with the rest of the window beside or above it.
        ExpectNear(layout.canvas().CanvasToScreen(CanvasBounds(layout.frame()).center()), window * 0.5f, c.name);
    }
}

TEST(CanvasScaler, LandscapeLeavesTheLevelVisibleBesideThePortraitFrame) {
    Runtime runtime;
    FullLayout layout(runtime.world());
    layout.canvas().SetScreen({{1920, 1080}, {1920, 1080}});
    const Rect frame = CanvasBounds(layout.frame());
    const float left = layout.canvas().CanvasToScreen(frame.min).x;
    const float right = layout.canvas().CanvasToScreen(frame.max).x;
    // The frame is 1080 * 0.5625 = 607.5 points wide, which leaves (1920 - 607.5) / 2 = 656.25 on
    // either side.
    EXPECT_NEAR(left, (1920 - 1080 * 0.5625f) / 2, 1e-2f);
    EXPECT_NEAR(1920 - right, left, 1e-2f);
}

TEST(Canvas, ScreenPointsTurnIntoCanvasUnitsWithYUp) {
    Runtime runtime;
    FullLayout layout(runtime.world());
    // The window is half the reference size, so one point is two units: (135, 240) becomes x 270
    // and y 1920 - 480 = 1440. The doubled pixel size changes only pixelsPerUnit, not these
    // conversions.
    layout.canvas().SetScreen({{540, 960}, {1080, 1920}});
    ExpectNear(layout.canvas().ScreenToCanvas({0, 0}), {0, 1920});
    ExpectNear(layout.canvas().ScreenToCanvas({540, 960}), {1080, 0});
    ExpectNear(layout.canvas().ScreenToCanvas({135, 240}), {270, 1440});
    ExpectNear(layout.canvas().CanvasToScreen({270, 1440}), {135, 240});
    EXPECT_FLOAT_EQ(layout.canvas().scale().pixelsPerUnit, 1.0f);
}

}  // namespace
}  // namespace tw::test
