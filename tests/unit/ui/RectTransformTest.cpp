/*
 * Checks how anchors, pivot, position and size resolve to a rectangle on the canvas, and that the
 * result follows later changes. One table of placements serves two tests: the first compares the
 * resolved corners, the second rebuilds the same placement from its offsets alone. The remaining
 * tests change a rectangle, its parent, its canvas or its transform and read the bounds again
 * straight away, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "UiTree.h"

namespace tw::test {
namespace {

// Every case sits on a 1000x2000 canvas, whose canvas space runs from (0, 0) at
// the lower left to (1000, 2000).
struct AnchorCase {
    const char* name;
    // Fields in order: lower anchor, upper anchor, pivot, position, size. The size is added to the
    // span between the anchors, so a negative one shrinks a stretched widget.
    Placement at;
    Rect expected;
};

// "stretch inset" worked through: the size is 1000 - 40 by 2000 - 60, or 960x1940, and the centre
// pivot sits at (500 - 10, 1000 - 10) = (490, 990). Half the size either way gives (10, 20) and
// (970, 1960). In "top bar" the pivot is on the top edge, so y runs from 1900 down to 1780.
const AnchorCase kAnchorCases[] = {
    {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {{0, 0}, {1000, 2000}}},
    {"stretch inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}}, {{10, 20}, {970, 1960}}},
    {"stretch pivot lower right", {{0, 0}, {1, 1}, {1, 0}, {0, 0}, {-100, -100}}, {{100, 0}, {1000, 1900}}},
    {"lower left corner", {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {100, 50}}, {{5, 6}, {105, 56}}},
    {"upper right corner", {{1, 1}, {1, 1}, {1, 1}, {-5, -6}, {100, 50}}, {{895, 1944}, {995, 1994}}},
    {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {{400, 950}, {600, 1050}}},
    {"centre pivot upper left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}}, {{500, 900}, {700, 1000}}},
    {"centre pivot right moved",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {50, -20}, {200, 100}},
     {{350, 930}, {550, 1030}}},
    {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-40, 120}}, {{20, 1780}, {980, 1900}}},
    {"left column", {{0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {80, -200}}, {{30, 100}, {110, 1900}}},
};

class RectTransformTest : public ::testing::Test {
protected:
    Runtime m_runtime;
    World& m_world = m_runtime.world();
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", {1000, 2000});
    GameObject& m_root = m_canvas.gameObject();
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    for (const AnchorCase& c : kAnchorCases) {
        const RectTransform& rect = AddWidget(m_world, m_root, c.name, c.at);
        const Rect bounds = CanvasBounds(rect);
        ExpectNear(bounds.min, c.expected.min, c.name);
        ExpectNear(bounds.max, c.expected.max, c.name);
        ExpectNear(rect.rect().size(), c.expected.size(), c.name);
        // The offsets are the corners' distances from their anchors.
        const Vector2 canvasSize{1000, 2000};
        // For "stretch inset" the offsets are (10, 20) and (-30, -40); the latter is negative
        // because the corner lies inside its anchor at (1000, 2000).
        ExpectNear(c.at.anchorMin * canvasSize + rect.offsetMin(), c.expected.min, c.name);
        ExpectNear(c.at.anchorMax * canvasSize + rect.offsetMax(), c.expected.max, c.name);
    }
}

TEST_F(RectTransformTest, SettingOffsetsGivesBackTheSamePositionAndSize) {
    for (const AnchorCase& c : kAnchorCases) {
        const RectTransform& original = AddWidget(m_world, m_root, c.name, c.at);
        Placement blank = c.at;
        // Deliberately wrong values; both must be replaced by the two offset calls. The anchors
        // and pivot stay, since the offsets only determine position and size relative to them.
        blank.position = {123, -45};
        blank.size = {7, 9};
        RectTransform& rebuilt = AddWidget(m_world, m_root, c.name, blank);
        rebuilt.SetOffsetMin(original.offsetMin());
        rebuilt.SetOffsetMax(original.offsetMax());
        ExpectNear(rebuilt.anchoredPosition(), original.anchoredPosition(), c.name);
        ExpectNear(rebuilt.sizeDelta(), original.sizeDelta(), c.name);
    }
}

TEST_F(RectTransformTest, SettingOneOffsetKeepsTheOtherCorner) {
    // An off-centre pivot makes the sums uneven: offset (40, 60) needs a size delta of (-40, -60)
    // and a position of (28, 12) to hold the upper corner still. Changing only the size or only
    // the position would move that corner.
    RectTransform& rect = AddWidget(m_world, m_root, "Panel", {{0, 0}, {1, 1}, {0.3f, 0.8f}, {0, 0}, {0, 0}});
    rect.SetOffsetMin({40, 60});
    ExpectNear(CanvasBounds(rect).min, {40, 60});
    ExpectNear(CanvasBounds(rect).max, {1000, 2000});
    rect.SetOffsetMax({-10, -200});
    ExpectNear(CanvasBounds(rect).min, {40, 60});
    ExpectNear(CanvasBounds(rect).max, {990, 1800});
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentsWhenTheyChange) {
    RectTransform& panel =
        AddWidget(m_world, m_root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    const RectTransform& fill =
        AddWidget(m_world, panel.gameObject(), "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    // The panel starts at (300, 800), and the fill's size of -20 leaves a margin of 10 on each
    // side.
    ExpectNear(CanvasBounds(fill).min, {310, 810});

    panel.SetSizeDelta({600, 400});
    ExpectNear(CanvasBounds(fill).min, {210, 810});
    panel.SetAnchoredPosition({0, 100});
    ExpectNear(CanvasBounds(fill).min, {210, 910});

    // The canvas centre moves to (1000, 500) and the panel stays 100 above it, so its corner is
    // (700, 400) and the fill's is 10 further in.
    m_canvas.SetScreen({{2000, 1000}, {2000, 1000}});
    ExpectNear(CanvasBounds(fill).min, {710, 410}, "the canvas itself resized");

    RectTransform& other = AddWidget(m_world, m_root, "Other", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    // LocalPose does not preserve where the fill was on the canvas; its anchors now stretch over
    // the 100x100 rectangle at the origin.
    fill.gameObject().transform().SetParent(&other.transform(), Transform::Keep::LocalPose);
    ExpectNear(CanvasBounds(fill).min, {10, 10}, "a new parent");
}

TEST_F(RectTransformTest, TurnAndScaleOfTheTransformMoveCornersAndContainment) {
    RectTransform& bar =
        AddWidget(m_world, m_root, "Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    // The two points lie 80 from the centre, one along the bar and one across it. The unturned bar
    // reaches 100 sideways but only 50 upward, so a quarter turn swaps the answers.
    EXPECT_TRUE(bar.ContainsCanvasPoint({580, 1000}));
    EXPECT_FALSE(bar.ContainsCanvasPoint({500, 1080}));

    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar.ContainsCanvasPoint({580, 1000}));
    EXPECT_TRUE(bar.ContainsCanvasPoint({500, 1080}));
    ExpectNear(CanvasBounds(bar).min, {450, 900});
    ExpectNear(CanvasBounds(bar).max, {550, 1100});

    // A parent's scale carries to its children, about the parent's pivot.
    bar.transform().SetLocalEulerAngles({0, 0, 0});
    // The bar now spans x 300 to 700. The tip hangs on its right edge, and its width of 10 doubles
    // to 20, while its height stays 10.
    bar.transform().SetLocalScale({2, 1, 1});
    const RectTransform& tip =
        AddWidget(m_world, bar.gameObject(), "Tip", {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {10, 10}});
    ExpectNear(CanvasBounds(tip).min, {700, 995});
    ExpectNear(CanvasBounds(tip).max, {720, 1005});
    EXPECT_TRUE(tip.ContainsCanvasPoint({715, 1000}));

    bar.transform().SetLocalScale({0, 1, 1});
    // The point is the bar's own pivot, the one place a collapsed bar still touches.
    EXPECT_FALSE(bar.ContainsCanvasPoint({500, 1000})) << "a widget scaled to nothing covers nothing";
}

TEST(RectTransform, OutsideACanvasTheParentIsAPointAtTheOrigin) {
    Runtime runtime;
    GameObject& loose = runtime.world().CreateObject("Loose");
    auto& rect = loose.AddComponent<RectTransform>();
    // Stretching over a parent without size adds nothing, so the size stays 50x20. Centred on (5,
    // 0), that gives (-20, -10) to (30, 10).
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({50, 20});
    rect.SetAnchoredPosition({5, 0});
    ExpectNear(CanvasBounds(rect).min, {-20, -10});
    ExpectNear(CanvasBounds(rect).max, {30, 10});
}

}  // namespace
}  // namespace tw::test
