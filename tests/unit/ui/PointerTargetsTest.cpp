/*
 * Checks which widget lies on top under a pointer, how canvas groups combine, and how a press, its
 * moves and its release reach widgets. The hit tests put probes on two overlapping canvases and
 * compare the name of the topmost hit after changing order, hierarchy or state. The router tests
 * build on the same fixture: Press picks an owner, Move and Release continue that gesture, and the
 * probes record the events they hear, so both the events and their order are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/PointerTargets.h"
#include "UiTree.h"

namespace tw::test {
namespace {

// Anchored to the parent's corners with no offset or extra size, so the widget covers its parent
// exactly.
const Placement kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
const Vector2 kWindow{500, 1000};
// The centre reads the same with y up or down, so tests using it need no conversion between window
// and canvas.
const Vector2 kMiddle{250, 500};

/// Two full-window canvases, each with a full-size probe; Back is the earlier root.
class PointerTargetsTest : public ::testing::Test {
protected:
    Probe& AddProbe(GameObject& parent, const std::string& name, const Placement& at = kFull) {
        return AddWidget(m_world, parent, name, at).gameObject().AddComponent<Probe>();
    }
    // Takes a window point, with y downward. No hit is reported as "play area", so a miss can be
    // compared like a widget's name.
    std::string TopAt(const Vector2& point) const {
        const std::optional<PointerHit> hit = PointerTargets::Find(m_world, point);
        return hit ? hit->component->gameObject().name() : "play area";
    }

    // The canvases are created in the world taken from the runtime, so these members must stay in
    // this order. Back is created before Front, which makes Front the later root when their
    // sorting orders tie.
    Runtime m_runtime;
    World& m_world = m_runtime.world();
    Canvas& m_back = AddCanvas(m_world, "BackCanvas", kWindow, 0);
    Canvas& m_front = AddCanvas(m_world, "FrontCanvas", kWindow, 1);
};

TEST_F(PointerTargetsTest, AHigherSortingOrderWinsWhateverTheRootOrder) {
    // Front is filled first on purpose: the order in which the probes are made must not decide the
    // result.
    AddProbe(m_front.gameObject(), "Front");
    AddProbe(m_back.gameObject(), "Back");
    EXPECT_EQ(TopAt(kMiddle), "Front");
    m_back.SetSortingOrder(2);
    EXPECT_EQ(TopAt(kMiddle), "Back");
    m_back.SetSortingOrder(1);
    EXPECT_EQ(TopAt(kMiddle), "Front") << "of one order, the later root is on top";
}

TEST_F(PointerTargetsTest, ANestedCanvasSortsWithItsParentUnlessItOverrides) {
    AddProbe(m_front.gameObject(), "Front");
    GameObject& popup = AddWidget(m_world, m_back.gameObject(), "Popup", kFull).gameObject();
    auto& nested = popup.AddComponent<Canvas>();
    // 5 is above both root canvases, so the popup would win at once if the order counted without
    // the override.
    nested.SetSortingOrder(5);
    AddProbe(popup, "Inside");
    EXPECT_EQ(TopAt(kMiddle), "Front") << "without overriding, the order set is not used";
    nested.SetOverrideSorting(true);
    EXPECT_EQ(TopAt(kMiddle), "Inside");
    EXPECT_EQ(nested.sortingOrderInEffect(), 5);
}

TEST_F(PointerTargetsTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& root = m_back.gameObject();
    // On the canvas the panel spans x 100 to 400 and y 350 to 650. Its child takes the lower-left
    // 100x100 of that, and the cover spans x 250 to 450 and y 400 to 600, so panel and cover
    // overlap from x 250 to 400.
    Probe& panel = AddProbe(root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
    AddProbe(panel.gameObject(), "PanelChild", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    Probe& cover = AddProbe(root, "Cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200}});

    EXPECT_EQ(TopAt({320, 500}), "Cover");
    EXPECT_EQ(TopAt({150, 500}), "Panel");
    EXPECT_EQ(TopAt({110, 640}), "PanelChild") << "canvas (110, 360) is inside the child's corner";
    // The first sibling is the lowest, so the panel now wins where the two overlap.
    cover.transform().SetSiblingIndex(0);
    EXPECT_EQ(TopAt({320, 500}), "Panel");
    EXPECT_EQ(TopAt({440, 500}), "Cover") << "only the cover reaches that far right";
    EXPECT_EQ(TopAt({5, 5}), "play area");
}

// One condition is changed at a time and undone before the next, so each result has a single
// cause. The front canvas stays disabled at the end, so deactivating the back probe leaves nothing
// to hit.
TEST_F(PointerTargetsTest, WidgetsThatCannotTakeThePointerLetItThrough) {
    Probe& back = AddProbe(m_back.gameObject(), "Back");
    GameObject& dialog = AddWidget(m_world, m_front.gameObject(), "Dialog", kFull).gameObject();
    Probe& front = AddProbe(dialog, "Front");
    auto& group = dialog.AddComponent<CanvasGroup>();
    EXPECT_EQ(TopAt(kMiddle), "Front");

    group.SetInteractable(false);
    // Interactable and blocking are separate: only SetBlocksPointer(false) lets the pointer
    // through to the canvas below.
    EXPECT_EQ(TopAt(kMiddle), "Front") << "not interactable still covers what is below";
    group.SetEnabled(false);
    EXPECT_EQ(TopAt(kMiddle), "Front") << "a disabled group counts for nothing";
    group.SetEnabled(true);
    group.SetInteractable(true);
    group.SetBlocksPointer(false);
    EXPECT_EQ(TopAt(kMiddle), "Back") << "not blocking";
    group.SetBlocksPointer(true);

    front.target = false;
    EXPECT_EQ(TopAt(kMiddle), "Back") << "not a target";
    front.target = true;
    front.SetEnabled(false);
    EXPECT_EQ(TopAt(kMiddle), "Back") << "disabled";
    front.SetEnabled(true);
    dialog.SetActive(false);
    EXPECT_EQ(TopAt(kMiddle), "Back") << "an inactive parent";
    dialog.SetActive(true);
    m_front.SetEnabled(false);
    EXPECT_EQ(TopAt(kMiddle), "Back") << "a switched-off canvas";

    back.gameObject().SetActive(false);
    EXPECT_EQ(TopAt(kMiddle), "play area");
    EXPECT_TRUE(PointerTargets::FindAll(m_world, kMiddle).empty());
}

// The two groups switch off different flags, so a state that took only the nearest group's values
// would fail. Alpha multiplies down the tree, 0.5 * 0.5 = 0.25, and a flag is off once either
// group turns it off.
TEST(CanvasGroup, StateMultipliesAlphaAndCombinesFlagsDownTheTree) {
    Runtime runtime;
    Canvas& canvas = AddCanvas(runtime.world(), "Canvas", kWindow);
    GameObject& outer = AddWidget(runtime.world(), canvas.gameObject(), "Outer", kFull).gameObject();
    GameObject& inner = AddWidget(runtime.world(), outer, "Inner", kFull).gameObject();
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    outerGroup.SetInteractable(false);
    innerGroup.SetBlocksPointer(false);
    const GroupState state = CanvasGroup::StateOf(inner);
    EXPECT_FLOAT_EQ(state.alpha, 0.25f);
    EXPECT_FALSE(state.interactable);
    EXPECT_FALSE(state.blocksPointer);
    const GroupState above = CanvasGroup::StateOf(outer);
    EXPECT_FLOAT_EQ(above.alpha, 0.5f);
    EXPECT_TRUE(above.blocksPointer) << "a group below does not reach up";
}

// Adds two probes that split the front canvas at x = 250. The back canvas has no probe, so a press
// that misses both halves finds no widget.
class PointerRouterTest : public PointerTargetsTest {
protected:
    void SetUp() override {
        m_left = &AddProbe(m_front.gameObject(), "Left", {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        m_right = &AddProbe(m_front.gameObject(), "Right", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    }
    using Heard = std::vector<std::string>;
    // The 10 is how far the pointer may stray from the press before the gesture becomes a drag.
    PointerRouter m_router{10.0f};
    Probe* m_left = nullptr;
    Probe* m_right = nullptr;
};

TEST_F(PointerRouterTest, AReleaseOverThePressedWidgetClicks) {
    EXPECT_EQ(m_router.Press(m_world, {100, 500}), PointerRouter::Owner::Interface);
    // The pointer moves by (4, 3), a distance of 5, which is under the limit of 10, so the release
    // still clicks.
    m_router.Move({104, 503});
    m_router.Release(m_world, {104, 503});
    EXPECT_EQ(m_left->heard, (Heard{"down", "up", "click"})) << "a small wobble is no drag";
    EXPECT_TRUE(m_right->heard.empty());
}

TEST_F(PointerRouterTest, TheWidgetPressedOwnsTheDragWhereverItGoes) {
    m_router.Press(m_world, {100, 500});
    // This one move passes the limit and yields both "begin" and the first "drag". A gesture that
    // has become a drag ends with "end" and "up" and gives no click.
    m_router.Move({200, 500});
    m_router.Move({400, 500});
    EXPECT_TRUE(m_router.dragging());
    m_router.Release(m_world, {400, 500});
    EXPECT_EQ(m_left->heard, (Heard{"down", "begin", "drag", "drag", "end", "up"})) << "released over another widget";
    EXPECT_TRUE(m_right->heard.empty());
    EXPECT_FALSE(m_router.hasGesture());
}

TEST_F(PointerRouterTest, APressNoWidgetTakesIsThePlayAreas) {
    m_left->gameObject().SetActive(false);
    EXPECT_EQ(m_router.Press(m_world, {100, 500}), PointerRouter::Owner::PlayArea);
    // The pointer is now over the active right widget, which must not pick up a gesture begun
    // elsewhere.
    m_router.Move({300, 500});
    m_router.Release(m_world, {300, 500});
    EXPECT_TRUE(m_left->heard.empty());
    EXPECT_TRUE(m_right->heard.empty()) << "a gesture the play area began stays the play area's";
}

TEST_F(PointerRouterTest, AWidgetDestroyedMidGestureHearsNothingMore) {
    m_router.Press(m_world, {100, 500});
    // The router still has a gesture in progress for this widget, so the move and release below
    // must cope with its owner being gone. The test itself does not read m_left after this.
    m_world.DestroyImmediate(m_left->gameObject());
    m_router.Move({300, 500});
    m_router.Release(m_world, {300, 500});
    EXPECT_FALSE(m_router.hasGesture());
    EXPECT_TRUE(m_right->heard.empty());
}

}  // namespace
}  // namespace tw::test
