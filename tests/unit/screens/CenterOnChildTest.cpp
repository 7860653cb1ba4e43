/*
 * Drives a CenterOnChild paging view through a headless Runtime and checks which page it picks,
 * when it announces the choice and where the content slides. PagingTree builds the widgets in the
 * fixture's world, then Init works out one target position per page. A page is chosen by
 * MoveToSelect or by releasing a drag; the exit and enter events fire at that moment, while the
 * slide itself needs frames to run. Content x is 0 when the content's left edge meets the view's,
 * and turns negative towards later pages.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../ui/UiTree.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/CenterOnChild.h"

namespace tw::test {
namespace {

using game::CenterOnChild;
using Heard = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
const Vector2 kWindow{1000, 1000};
const Vector2 kViewCentre{500, 500};

/// A paging view: a viewport `viewWidth` wide in the middle of the window, and a
/// content anchored to its left edge holding `pages` cells of a one-row grid.
struct PagingTree {
    PagingTree(World& world, float viewWidth, const Vector2& cell, float spacing, int pages) {
        Canvas& canvas = AddCanvas(world, "Canvas", kWindow);
        RectTransform& view = AddWidget(world, canvas.gameObject(), "View", {});
        view.SetSizeDelta({viewWidth, cell.y});
        // Anchors and pivot all sit at the left middle, so anchoredPosition().x is directly the
        // distance between the content's left edge and the view's.
        content = &AddWidget(world, view.gameObject(), "Content",
                             {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {viewWidth * 4, cell.y}});
        auto& grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize(cell);
        grid.SetSpacing({spacing, 0});
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, pages);
        for (int page = 0; page < pages; ++page) {
            AddWidget(world, content->gameObject(), "Page" + std::to_string(page), {});
        }
        // The ScrollRect has to be on the object before CenterOnChild is added: the paging
        // component looks for it when attached and logs an error if there is none.
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content->gameObject());
        scroll->SetVertical(false);
        paging = &view.gameObject().AddComponent<CenterOnChild>();
    }

    // Borrowed pointers into the world that was passed in; the tree must not be used after that
    // world is gone.
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    CenterOnChild* paging = nullptr;
};

class CenterOnChildTest : public ::testing::Test {
protected:
    // The time scale is global, so a test that pauses the game would leave later tests paused. The
    // destructor also runs after a failed ASSERT.
    ~CenterOnChildTest() override { Time::SetTimeScale(1.0f); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_runtime.Frame(kFrame);
    }
    float contentX(const PagingTree& tree) const { return tree.content->anchoredPosition().x; }

    // Declared before m_world, whose initialiser calls into it.
    Runtime m_runtime;
    World& m_world = m_runtime.world();
};

TEST_F(CenterOnChildTest, TakesTheViewOverAndListsAPositionPerChild) {
    PagingTree tree(m_world, 600, {200, 300}, 20, 4);
    // Checked before Init on purpose: the scroll view is taken over on attachment, while the
    // position list waits for Init.
    EXPECT_FALSE(tree.scroll->inertia());
    EXPECT_EQ(tree.scroll->movementType(), ScrollRect::MovementType::Unrestricted);
    tree.paging->Init();
    // Half the view less half a cell, then a cell and a gap further left each.
    EXPECT_EQ(tree.paging->childrenPositions(), (std::vector<float>{200, -20, -240, -460}));
}

TEST_F(CenterOnChildTest, MoveToSelectPicksThePageCountedFromOneAndSlidesToIt) {
    PagingTree tree(m_world, 600, {600, 300}, 40, 3);
    tree.paging->Init();
    // With the time scale at 0 the slide can advance on unscaled time alone, so paging has to work
    // in a paused game.
    Time::SetTimeScale(0.0f);

    tree.paging->MoveToSelect(2);
    ASSERT_NE(tree.paging->centerObject(), nullptr);
    EXPECT_EQ(tree.paging->centerObject()->name(), "Page1");
    // Pages are 600 wide with gaps of 40 in a view of 600, so the targets are 0, -640 and -1280.
    EXPECT_FLOAT_EQ(tree.paging->targetPosition(), -640.0f);
    Frames(1);
    EXPECT_TRUE(tree.paging->centering());
    // One frame covers 9 / 60 = 0.15 of the way left, so x is -96 after the first.
    EXPECT_NEAR(contentX(tree), -640.0f * 9.0f * kFrame, 1e-3f) << "centerSpeed x frame time of the way, paused";
    // What is left shrinks by the factor 0.85 a frame and falls below 0.01 after about 70 frames;
    // 120 leave ample room for centering to end.
    Frames(120);
    EXPECT_NEAR(contentX(tree), -640.0f, 0.01f);
    EXPECT_FALSE(tree.paging->centering());

    tree.paging->MoveToSelect(3);
    EXPECT_EQ(tree.paging->centerObject()->name(), "Page2");
    tree.paging->MoveToSelect(1);
    EXPECT_EQ(tree.paging->centerObject()->name(), "Page0");
}

TEST_F(CenterOnChildTest, ExitOfTheOldPageComesBeforeEnterOfTheNewOneAndBeforeAnyMove) {
    PagingTree tree(m_world, 600, {600, 300}, 40, 3);
    tree.paging->Init();
    Heard heard;
    Subscription exited =
        tree.paging->OnCenterExit.Subscribe([&](GameObject& page) { heard.push_back("exit " + page.name()); });
    Subscription entered = tree.paging->OnCenterEnter.Subscribe([&](GameObject& page) {
        // The content's x is recorded inside the callback, so the text shows where the content
        // stood when the event fired, not where it ended up.
        heard.push_back("enter " + page.name() + " at " + std::to_string(static_cast<int>(contentX(tree))));
    });
    tree.paging->MoveToSelect(1);
    EXPECT_EQ(heard, (Heard{"enter Page0 at 0"})) << "no page was chosen before";
    heard.clear();
    // No frame runs between the selections, so the content is still at 0 although Page0 was
    // already left for Page2.
    tree.paging->MoveToSelect(3);
    EXPECT_EQ(heard, (Heard{"exit Page0", "enter Page2 at 0"}));
}

TEST_F(CenterOnChildTest, AShortDragLeftChoosesTheNextPageThanksToTheOffset) {
    PagingTree tree(m_world, 600, {600, 300}, 40, 3);
    tree.paging->Init();
    std::vector<float> enteredAt;
    Subscription entered =
        tree.paging->OnCenterEnter.Subscribe([&](GameObject&) { enteredAt.push_back(contentX(tree)); });
    PointerRouter router;
    router.Press(m_world, kViewCentre);
    // Ten moves of 30 to the left with a frame after each, so a slide wrongly running during the
    // drag would show up as a shifted x.
    for (int step = 1; step <= 10; ++step) {
        router.Move(kViewCentre - Vector2(30.0f * static_cast<float>(step), 0));
        Frames(1);
        EXPECT_TRUE(tree.paging->dragging());
        EXPECT_FALSE(tree.paging->centering()) << "the content follows the pointer";
    }
    EXPECT_NEAR(contentX(tree), -270.0f, 1e-3f) << "the drag began at the first move, 30 in";
    router.Release(m_world, kViewCentre - Vector2(300, 0));
    // -270 alone is nearer the first page; 100 further left it is nearer the second.
    EXPECT_EQ(tree.paging->centerObject()->name(), "Page1");
    EXPECT_EQ(enteredAt, (std::vector<float>{-270.0f})) << "chosen before the content moved";
    EXPECT_TRUE(tree.paging->centering());
    Frames(120);
    EXPECT_NEAR(contentX(tree), -640.0f, 0.01f);

    // Back right by 250, which alone leaves -390, nearer the second page.
    router.Press(m_world, kViewCentre);
    // This small move starts the drag, so the next one shifts the content by 260 - 10 = 250, from
    // -640 to -390.
    router.Move(kViewCentre + Vector2(10, 0));
    router.Move(kViewCentre + Vector2(260, 0));
    router.Release(m_world, kViewCentre + Vector2(260, 0));
    // The offset follows the drag's direction: 100 to the right makes -290, which is 290 from the
    // first page and 350 from the second.
    EXPECT_EQ(tree.paging->centerObject()->name(), "Page0");
    EXPECT_FLOAT_EQ(tree.paging->targetPosition(), 0.0f);
}

TEST_F(CenterOnChildTest, WithoutAScrollViewOrAGridItSaysWhatIsMissing) {
    std::vector<std::string> errors;
    // The sink is global and holds a reference to the local vector, so it has to be taken off
    // again before the test returns.
    Log::SetSink([&](std::string_view level, std::string_view message) {
        if (level == "error") errors.emplace_back(message);
    });
    Canvas& canvas = AddCanvas(m_world, "Canvas", kWindow);
    // Init is not called here; attaching the component without a ScrollRect is enough to log the
    // first error.
    AddWidget(m_world, canvas.gameObject(), "Bare", {}).gameObject().AddComponent<CenterOnChild>();

    RectTransform& view = AddWidget(m_world, canvas.gameObject(), "View", {});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(AddWidget(m_world, view.gameObject(), "Content", {}).gameObject());
    // This view has a ScrollRect and a content but no grid, so attaching succeeds and the second
    // error comes from Init.
    view.gameObject().AddComponent<CenterOnChild>().Init();
    Log::SetSink(nullptr);

    EXPECT_EQ(errors, (std::vector<std::string>{"CenterOnChild: No ScrollRect",
                                                "CenterOnChild: No GridLayoutGroup on the ScrollRect's content"}));
    EXPECT_FALSE(scroll.inertia()) << "the view was taken before the grid was looked for";
}

}  // namespace
}  // namespace tw::test
