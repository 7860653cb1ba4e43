/*
 * Checks who gets the wheel and what it does there. Most tests send notches through the interface
 * driver at a window point, so covers, groups and the play area all have a say in where they go.
 * The outcome is read from the content's anchored position, the count of wheels that reached the
 * play area, or the pages asked of a pager. The last test calls the view directly, to pin down the
 * direction for each way a view can move.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollPager.h"
#include "engine/ui/ScrollRect.h"
#include "InterfaceDriver.h"
#include "UiTree.h"

namespace tw::test {
namespace {

const Vector2 kWindow{1000, 1000};
// Anchors at opposite corners with no extra size make a widget fill its parent.
const Placement kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
/// One notch towards the player, as a desktop player scrolls down a list.
const Vector2 kNotchDown{0, -1};
/// The content's anchored y with its top at the viewport's top, and with its bottom at the bottom.
constexpr float kTop = -400.0f;
constexpr float kBottom = 400.0f;
constexpr float kStep = 120.0f;  ///< a notch, by default

/// Writes down the pages a paged view was asked to step.
class PageCounter : public Component, public ScrollPager {
    TW_COMPONENT(PageCounter)
    std::vector<int> steps;
    void StepPages(int pages) override { steps.push_back(pages); }
};

/// A 400x400 viewport in the middle of the window holding a vertical list 400x1200,
/// shown from its top, with a tile at the top of the list; a badge above the view that
/// does not scroll; and a full-window cover on a higher canvas, hidden at first. The
/// view has a group of its own, as a window has. All
/// driven through the input system, with a play area below the interface.
class WheelScrollTest : public ::testing::Test {
protected:
    // Builds the tree and runs one frame, so a test's first wheel meets widgets that have been
    // through a frame.
    WheelScrollTest() {
        RectTransform& view = AddWidget(m_world, m_canvas.gameObject(), "Viewport", {.size = {400, 400}});
        m_content = &AddWidget(m_world, view.gameObject(), "Content", {.position = {0, kTop}, .size = {400, 1200}});
        m_tile =
            &AddWidget(m_world, m_content->gameObject(), "Tile", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 150}})
                 .gameObject()
                 .AddComponent<Probe>();
        m_scroll = &view.gameObject().AddComponent<ScrollRect>();
        m_scroll->SetContent(m_content->gameObject());
        m_scroll->SetHorizontal(false);
        m_viewGroup = &view.gameObject().AddComponent<CanvasGroup>();
        // Centred 400 above the middle, the badge covers window y 50 to 150, well clear of the
        // view, which starts at 300.
        AddWidget(m_world, m_canvas.gameObject(), "Badge", {.position = {0, 400}}).gameObject().AddComponent<Probe>();
        GameObject& cover = AddWidget(m_world, m_coverCanvas.gameObject(), "Cover", kFull).gameObject();
        // The probe makes the cover a pointer target; the group added next lets a test turn that
        // blocking off.
        cover.AddComponent<Probe>();
        m_cover = &cover.AddComponent<CanvasGroup>();
        cover.SetActive(false);
        m_driver.Frame();
    }
    float contentY() const { return m_content->anchoredPosition().y; }

    Runtime m_runtime;
    World& m_world = m_runtime.world();
    InterfaceDriver m_driver{m_runtime, kWindow};
    // The world and driver above must be declared before the canvases, because members are
    // initialised in that order.
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", kWindow);
    // Sorting order 10 against the default 0 puts this canvas above the one with the view.
    Canvas& m_coverCanvas = AddCanvas(m_world, "Cover", kWindow, 10);
    RectTransform* m_content = nullptr;
    Probe* m_tile = nullptr;
    ScrollRect* m_scroll = nullptr;
    CanvasGroup* m_cover = nullptr;
    CanvasGroup* m_viewGroup = nullptr;
};

const Vector2 kOverTile{500, 350};
// Inside the view, which spans 300 to 700 both ways, but left of the tile, which starts at x 350,
// and below its end at y 450.
const Vector2 kOverEmptyView{320, 600};
const Vector2 kOverBadge{500, 100};
const Vector2 kOverNothing{100, 900};

TEST_F(WheelScrollTest, TheWheelScrollsTheViewUnderThePointerAndNothingElse) {
    enum class Cover { None, Blocking, SeeThrough, ViewNotUsable };
    struct Case {
        const char* name;
        Vector2 where;
        Cover cover;
        float moved;
        int playAreaWheels;
    };
    // A wheel that a blocking window or an unusable view stops is used up: the view stays still
    // and the play area hears nothing either. Only the point with no widget under it passes the
    // wheel on.
    for (const Case& each : {
             Case{"a widget inside the view", kOverTile, Cover::None, kStep, 0},
             Case{"an empty part of the view", kOverEmptyView, Cover::None, kStep, 0},
             Case{"a widget that does not scroll", kOverBadge, Cover::None, 0, 0},
             Case{"no widget: the play area's", kOverNothing, Cover::None, 0, 1},
             Case{"a window over the view", kOverTile, Cover::Blocking, 0, 0},
             Case{"a view in a window that is not usable", kOverTile, Cover::ViewNotUsable, 0, 0},
             Case{"a window over it that lets the pointer through", kOverTile, Cover::SeeThrough, kStep, 0},
         }) {
        // The cases share one tree, so the position, the cover and the group are all set afresh
        // each time round.
        m_content->SetAnchoredPosition({0, kTop});
        m_cover->gameObject().SetActive(each.cover == Cover::Blocking || each.cover == Cover::SeeThrough);
        m_cover->SetBlocksPointer(each.cover != Cover::SeeThrough);
        m_viewGroup->SetInteractable(each.cover != Cover::ViewNotUsable);
        // The driver's count runs on across the cases, so only the difference belongs to this one.
        const int before = m_driver.playAreaWheels();
        m_driver.Wheel(each.where, kNotchDown);
        EXPECT_FLOAT_EQ(contentY(), kTop + each.moved) << each.name;
        EXPECT_EQ(m_driver.playAreaWheels() - before, each.playAreaWheels) << each.name;
    }
    EXPECT_TRUE(m_tile->heard.empty()) << "the wheel is no press";
}

TEST_F(WheelScrollTest, TheWheelStopsAtTheEdgesUnlessTheViewIsUnrestricted) {
    m_driver.Wheel(kOverTile, {0, 1});
    EXPECT_FLOAT_EQ(contentY(), kTop) << "already at the top";
    // Notches may be fractions: half of 120 moves the content 60.
    m_driver.Wheel(kOverTile, {0, -0.5f});
    EXPECT_FLOAT_EQ(contentY(), kTop + kStep / 2) << "a touchpad's half notch";
    m_scroll->SetVelocity({0, 900});
    // Twenty notches ask for 2400 units where only 740 are left, from -340 to 400. The glide set
    // just before runs the same way, so the next frame would show it if the wheel had not cleared
    // it.
    m_driver.Wheel(kOverTile, {0, -20});
    EXPECT_FLOAT_EQ(contentY(), kBottom) << "no further than the bottom";
    m_driver.Frame();
    EXPECT_FLOAT_EQ(contentY(), kBottom) << "the wheel stopped the glide";

    m_scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    m_driver.Wheel(kOverEmptyView, kNotchDown);
    // Without edges a notch from the bottom goes its full 120 beyond.
    EXPECT_FLOAT_EQ(contentY(), kBottom + kStep);
}

TEST_F(WheelScrollTest, APagedViewStepsAPageANotchAndLeavesTheContentToThePager) {
    m_scroll->SetHorizontal(true);
    m_scroll->SetVertical(false);
    // The content is widened so that the view has sideways travel once the pager is disabled.
    m_content->SetSizeDelta({1200, 1200});
    auto& pager = m_scroll->gameObject().AddComponent<PageCounter>();
    const Vector2 start = m_content->anchoredPosition();
    m_driver.Wheel(kOverTile, kNotchDown);
    // Two notches away from the player ask for two pages back in a single call.
    m_driver.Wheel(kOverTile, {0, 2});
    // Three turns of -0.4 add up to -1.2: one page back, with -0.2 left over.
    for (int turn = 0; turn < 3; ++turn) m_driver.Wheel(kOverTile, {-0.4f, 0});
    // The 0.2 of a notch left over is forgotten once the touchpad turns the other way.
    m_driver.Wheel(kOverTile, {0.6f, 0});
    // The first 0.6 is not yet a page. This one brings the sum to 1.2, which gives the single step
    // forward.
    m_driver.Wheel(kOverTile, {0.6f, 0});
    EXPECT_EQ(pager.steps, (std::vector<int>{1, -2, -1, 1}));
    ExpectNear(m_content->anchoredPosition(), start, "the pager moves the content, not the view");

    pager.SetEnabled(false);
    m_driver.Wheel(kOverTile, {1, 0});
    // One notch to the right moves the content 120 to the left, showing what lies to the right.
    EXPECT_FLOAT_EQ(m_content->anchoredPosition().x, start.x - kStep) << "without a pager the view scrolls";
}

TEST(WheelScroll, EachViewTakesTheWheelAlongTheWaysItMoves) {
    enum class Moves { Vertically, Horizontally, BothWays };
    struct Case {
        const char* name;
        Moves moves;
        Vector2 notches;
        Vector2 contentMoved;
    };
    for (const Case& each : {
             Case{"a list, the wheel away: what lies above", Moves::Vertically, {0, 1}, {0, -kStep}},
             Case{"a list, the wheel towards the player: below", Moves::Vertically, {0, -1}, {0, kStep}},
             Case{"a list, the wheel to the right: below", Moves::Vertically, {1, 0}, {0, kStep}},
             Case{"a row, the wheel towards the player: to the right", Moves::Horizontally, {0, -1}, {-kStep, 0}},
             Case{"a row, the wheel to the right: to the right", Moves::Horizontally, {1, 0}, {-kStep, 0}},
             Case{"a row, the wheel away: to the left", Moves::Horizontally, {0, 1}, {kStep, 0}},
             Case{"both ways take both wheels", Moves::BothWays, {-1, -2}, {kStep, 2 * kStep}},
         }) {
        // Each case gets its own runtime, so no position or setting carries over.
        Runtime runtime;
        Canvas& canvas = AddCanvas(runtime.world(), "Canvas", kWindow);
        RectTransform& view = AddWidget(runtime.world(), canvas.gameObject(), "Viewport", {.size = {400, 400}});
        // Centred and 800 larger than the view, the content can go 400 each way. The largest move
        // here is 240, so no edge cuts a result short.
        RectTransform& content = AddWidget(runtime.world(), view.gameObject(), "Content", {.size = {1200, 1200}});
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.SetContent(content.gameObject());
        scroll.SetHorizontal(each.moves != Moves::Vertically);
        scroll.SetVertical(each.moves != Moves::Horizontally);
        // No frame follows: the content must have moved by the time the call returns.
        scroll.Scroll(each.notches);
        ExpectNear(content.anchoredPosition(), each.contentMoved, each.name);
    }
}

}  // namespace
}  // namespace tw::test
