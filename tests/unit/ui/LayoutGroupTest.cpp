/*
 * Checks where grid and horizontal layout groups put their children, and when they do that work
 * again. A test configures a group on a canvas, adds children whose own placement should not
 * matter, then either calls ApplyIfChanged directly or runs a frame and lets the runtime trigger
 * the layout. Positions are read back through UpperLeft, so expected values count downward from
 * the top of the canvas. The grid cases run from a table with a new world for each entry, while
 * the other tests share the fixture's canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "UiTree.h"

namespace tw::test {
namespace {

using Corner = GridLayoutGroup::Corner;
using Constraint = GridLayoutGroup::Constraint;

/// A child's upper-left corner on a canvas 1000 units tall, y downward from the top.
Vector2 UpperLeft(const RectTransform& child) {
    // Canvas space has y upward, so the top edge is max.y and has to be subtracted from the canvas
    // height. A canvas of another height would need another constant here.
    const Rect bounds = CanvasBounds(child);
    return {bounds.min.x, 1000.0f - bounds.max.y};
}

/// A group covering a 500x1000 canvas; positions are read back as upper-left corners
/// measured from the group's upper-left corner, y downward.
class LayoutGroupTest : public ::testing::Test {
protected:
    template <class Group>
    Group& MakeGroup() {
        return m_canvas.gameObject().AddComponent<Group>();
    }
    // The name takes its number from m_children, but the new child is not stored there. A caller
    // that wants it in the list must push it itself.
    RectTransform& AddChild(const Vector2& size = {50, 50}) {
        // Children start anywhere, stretched or not: the group decides.
        return AddWidget(m_world, m_canvas.gameObject(), "Child" + std::to_string(m_children.size()),
                         {{0.2f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.7f}, {17, -3}, size});
    }
    // Returns a copy of the whole list, including children added by earlier calls, not just the
    // `count` new ones.
    std::vector<RectTransform*> AddChildren(int count) {
        for (int i = 0; i < count; ++i) m_children.push_back(&AddChild());
        return m_children;
    }
    // Declaration order matters: the world reference comes from the runtime, and the canvas is
    // created in that world.
    Runtime m_runtime;
    World& m_world = m_runtime.world();
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", {500, 1000});
    std::vector<RectTransform*> m_children;
};

struct GridCase {
    const char* name;
    Corner corner;
    Alignment alignment;
    Constraint constraint;
    // Counts only under FixedColumnCount; the Flexible cases pass 0 and let the width decide.
    int columns;
    int childCount;
    Padding padding;
    // Only the listed children are checked, mostly the ends of rows, where a wrong column count or
    // direction shows first.
    std::vector<std::pair<int, Vector2>> expected;  ///< child index, upper-left corner
};

// Cells of 100x100 with 10 between them: 4 columns fit in 500 units.
const GridCase kGridCases[] = {
    {"fills rows then wraps",
     Corner::UpperLeft,
     Alignment::UpperLeft,
     Constraint::Flexible,
     0,
     6,
     {},
     {{0, {0, 0}}, {3, {330, 0}}, {4, {0, 110}}, {5, {110, 110}}}},
    {"from the upper right",
     Corner::UpperRight,
     Alignment::UpperLeft,
     Constraint::Flexible,
     0,
     6,
     {},
     {{0, {330, 0}}, {3, {0, 0}}, {4, {330, 110}}, {5, {220, 110}}}},
    {"from the lower left",
     Corner::LowerLeft,
     Alignment::UpperLeft,
     Constraint::Flexible,
     0,
     6,
     {},
     {{0, {0, 110}}, {3, {330, 110}}, {4, {0, 0}}}},
    {"from the lower right",
     Corner::LowerRight,
     Alignment::UpperLeft,
     Constraint::Flexible,
     0,
     5,
     {},
     {{0, {330, 110}}, {4, {330, 0}}}},
    {"a short row from the right uses only the columns it fills",
     Corner::UpperRight,
     Alignment::UpperLeft,
     Constraint::Flexible,
     0,
     2,
     {},
     {{0, {110, 0}}, {1, {0, 0}}}},
    {"centred block",
     Corner::UpperLeft,
     Alignment::MiddleCenter,
     Constraint::Flexible,
     0,
     6,
     {},
     {{0, {35, 395}}, {5, {145, 505}}}},
    {"lower right block",
     Corner::UpperLeft,
     Alignment::LowerRight,
     Constraint::Flexible,
     0,
     6,
     {},
     {{0, {70, 790}}, {5, {180, 900}}}},
    {"fixed column count",
     Corner::UpperLeft,
     Alignment::UpperLeft,
     Constraint::FixedColumnCount,
     2,
     6,
     {},
     {{1, {110, 0}}, {2, {0, 110}}, {5, {110, 220}}}},
    {"padding narrows the room",
     Corner::UpperLeft,
     Alignment::UpperLeft,
     Constraint::Flexible,
     0,
     4,
     {.left = 20, .right = 60, .top = 30, .bottom = 0},
     {{0, {20, 30}}, {2, {240, 30}}, {3, {20, 140}}}},
    {"one column when no cell fits",
     Corner::UpperLeft,
     Alignment::UpperLeft,
     Constraint::Flexible,
     0,
     2,
     {.left = 450, .right = 0, .top = 0, .bottom = 0},
     {{0, {450, 0}}, {1, {450, 110}}}},
};

// In a flexible grid, four columns take 4 * 100 + 3 * 10 = 430 of the 500 units, and a fifth would
// need 540. Six children therefore make a block of 430x210. Centred, it starts at ((500 - 430) /
// 2, (1000 - 210) / 2) = (35, 395), and child 5, in the second column of the second row, lands at
// (145, 505). Padding of 20 and 60 leaves 420 units, so only three columns fit.
TEST(GridLayoutGroup, PlacesCellsByCornerAlignmentAndColumns) {
    for (const GridCase& c : kGridCases) {
        // A new world per case keeps the cells of earlier cases out of the grid's count.
        Runtime runtime;
        World& world = runtime.world();
        Canvas& canvas = AddCanvas(world, "Canvas", {500, 1000});
        auto& grid = canvas.gameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({100, 100});
        grid.SetSpacing({10, 10});
        grid.SetStartCorner(c.corner);
        grid.SetChildAlignment(c.alignment);
        grid.SetConstraint(c.constraint, c.columns);
        grid.SetPadding(c.padding);
        std::vector<RectTransform*> children;
        for (int i = 0; i < c.childCount; ++i) {
            // These anchors and the zero size would stretch the cell over the whole canvas, so the
            // size check below passes only if the grid overrides both.
            children.push_back(
                &AddWidget(world, canvas.gameObject(), "Cell", {{0, 0}, {1, 1}, {0.3f, 0.6f}, {9, 9}, {0, 0}}));
        }
        EXPECT_TRUE(grid.ApplyIfChanged()) << c.name;
        for (const auto& [index, upperLeft] : c.expected) {
            const RectTransform& child = *children[static_cast<size_t>(index)];
            ExpectNear(UpperLeft(child), upperLeft, std::string(c.name) + " child " + std::to_string(index));
            ExpectNear(child.rect().size(), {100, 100}, c.name);
        }
    }
}

TEST_F(LayoutGroupTest, ARowKeepsChildSizesAndAlignsAcrossAndAlong) {
    struct RowCase {
        Alignment alignment;
        std::vector<Vector2> expected;
    };
    // The row is 100 + 200 + 50 wide plus two gaps of 10, so 370. Centred it starts at (500 - 370)
    // / 2 = 65, and right-aligned at 130. Across the row each child is aligned by its own height:
    // the 40-unit child is centred at 480, the 80-unit one at 460.
    const RowCase cases[] = {
        {Alignment::UpperLeft, {{0, 0}, {110, 0}, {320, 0}}},
        {Alignment::MiddleCenter, {{65, 480}, {175, 460}, {385, 490}}},
        {Alignment::LowerRight, {{130, 960}, {240, 920}, {450, 980}}},
    };
    auto& row = MakeGroup<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    const RectTransform* children[] = {&AddChild({100, 40}), &AddChild({200, 80}), &AddChild({50, 20})};
    for (const RowCase& c : cases) {
        row.SetChildAlignment(c.alignment);
        row.ApplyIfChanged();
        for (size_t i = 0; i < 3; ++i) ExpectNear(UpperLeft(*children[i]), c.expected[i]);
    }
    // The row moves its children but leaves their sizes as they were given.
    ExpectNear(children[1]->rect().size(), {200, 80});
}

TEST_F(LayoutGroupTest, LaysOutAgainOnlyWhenSomethingItDependsOnChanged) {
    auto& row = MakeGroup<HorizontalLayoutGroup>();
    // Centring makes the first child's x show the total width of the row: two 50-unit children
    // start at (500 - 100) / 2 = 200, three at 175.
    row.SetChildAlignment(Alignment::UpperCenter);
    AddChildren(2);
    EXPECT_TRUE(row.ApplyIfChanged());
    EXPECT_FALSE(row.ApplyIfChanged()) << "nothing changed";
    ExpectNear(UpperLeft(*m_children[0]), {200, 0});

    m_children.push_back(&AddChild());
    EXPECT_TRUE(row.ApplyIfChanged()) << "a child added";
    ExpectNear(UpperLeft(*m_children[0]), {175, 0});

    m_children[2]->gameObject().SetActive(false);
    EXPECT_TRUE(row.ApplyIfChanged()) << "a child deactivated";
    ExpectNear(UpperLeft(*m_children[0]), {200, 0});

    // The row is now 50 + 150 = 200 wide, since the inactive third child takes no room, and starts
    // at 150.
    m_children[1]->SetSizeDelta({150, 50});
    EXPECT_TRUE(row.ApplyIfChanged()) << "a child resized";
    ExpectNear(UpperLeft(*m_children[0]), {150, 0});

    // The width doubles but the height stays 1000, which UpperLeft relies on. The 200-unit row now
    // starts at (1000 - 200) / 2 = 400.
    m_canvas.SetScreen({{1000, 1000}, {1000, 1000}});
    EXPECT_TRUE(row.ApplyIfChanged()) << "the group's rectangle changed";
    ExpectNear(UpperLeft(*m_children[0]), {400, 0});

    row.SetSpacing(100);
    EXPECT_TRUE(row.ApplyIfChanged()) << "a setting changed";
    EXPECT_FALSE(row.ApplyIfChanged());
}

// ApplyIfChanged is not called here; the frame alone has to bring the layout up to date.
TEST_F(LayoutGroupTest, AFrameAppliesTheLayoutInLateUpdate) {
    auto& grid = MakeGroup<GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    AddChildren(6);
    m_runtime.Frame(1.0 / 60.0);
    // With no spacing set, five 100-unit cells fill the 500 units exactly, so the sixth child
    // wraps to the second row.
    ExpectNear(UpperLeft(*m_children[5]), {0, 100});
    m_children[0]->gameObject().SetActive(false);
    m_runtime.Frame(1.0 / 60.0);
    // With the first child inactive, the sixth becomes the fifth cell and moves up to the end of
    // the first row.
    ExpectNear(UpperLeft(*m_children[5]), {400, 0});
}

}  // namespace
}  // namespace tw::test
