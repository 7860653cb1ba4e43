/*
 * Checks that a rectangular mask limits both where the widgets under it can be hit and where they
 * are drawn. The fixture builds a small tree with a list taller than its masked viewport; the
 * pointer tests compare the topmost probe with the mask on and off. The drawing tests reuse that
 * tree, give some objects images, and inspect the clip rectangles, batches and vertex count of the
 * mesh that is built.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTargets.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/ui/UiResources.h"
#include "UiTree.h"

namespace tw::test {
namespace {

const Vector2 kWindow{500, 1000};
const Placement kCentred200{.size = {200, 200}};

/// A 200x200 masked viewport in the middle of a 500x1000 canvas, holding a list
/// three times its height, over a full-window backdrop; a badge beside the
/// viewport shares the list's spot but is not under the mask.
class RectMaskTest : public ::testing::Test {
protected:
    // Sibling order sets what lies on top, so the backdrop is added first. On the canvas the
    // viewport spans x 150 to 350 and y 400 to 600, and the list has the same width but runs from
    // y 200 to 800.
    RectMaskTest() {
        m_backdrop = &AddProbe(m_canvas.gameObject(), "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        m_viewport = &AddWidget(m_world, m_canvas.gameObject(), "Viewport", kCentred200).gameObject();
        m_mask = &m_viewport->AddComponent<RectMask>();
        m_list = &AddProbe(*m_viewport, "List", {.size = {200, 600}}).gameObject();
        AddProbe(m_canvas.gameObject(), "Badge", {.position = {180, -250}, .size = {100, 100}});
    }
    Probe& AddProbe(GameObject& parent, const std::string& name, const Placement& at) {
        return AddWidget(m_world, parent, name, at).gameObject().AddComponent<Probe>();
    }
    std::string TopAt(const Vector2& point) const {
        const std::optional<PointerHit> hit = PointerTargets::Find(m_world, point);
        return hit ? hit->component->gameObject().name() : "play area";
    }

    Runtime m_runtime;
    World& m_world = m_runtime.world();
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", kWindow);
    Probe* m_backdrop = nullptr;
    GameObject* m_viewport = nullptr;
    RectMask* m_mask = nullptr;
    GameObject* m_list = nullptr;
};

TEST_F(RectMaskTest, APointerOutsideTheMaskPassesTheClippedWidgetsBy) {
    struct Case {
        const char* what;
        Vector2 window;  // points, y down
        const char* maskedTop;
        const char* unmaskedTop;
    };
    // Window y 700 is canvas y 300, inside the list but below the viewport's lower edge at 400.
    // The edge itself, window y 400, still counts as inside.
    const Case cases[] = {
        {"inside the viewport", {250, 500}, "List", "List"},
        {"on the viewport's edge", {250, 400}, "List", "List"},
        {"the list below the viewport", {250, 700}, "Backdrop", "List"},
        {"the list above the viewport", {250, 300}, "Backdrop", "List"},
        {"a widget beside the mask", {430, 750}, "Badge", "Badge"},
    };
    for (const Case& entry : cases) {
        // The previous case left the mask disabled, so it is switched on again first.
        m_mask->SetEnabled(true);
        EXPECT_EQ(TopAt(entry.window), entry.maskedTop) << entry.what;
        m_mask->SetEnabled(false);
        EXPECT_EQ(TopAt(entry.window), entry.unmaskedTop) << entry.what << ", mask disabled";
    }
}

TEST_F(RectMaskTest, TheMaskedObjectItselfStillTakesThePointer) {
    // The list is switched off next because, as a child, it would lie above the viewport and take
    // the hit.
    m_viewport->AddComponent<Probe>();
    m_list->SetActive(false);
    EXPECT_EQ(TopAt({250, 500}), "Viewport");
}

/// The same tree drawn: 2 drawable pixels a point.
class RectMaskDrawTest : public RectMaskTest {
protected:
    static Image& Paint(GameObject& object) { return object.AddComponent<Image>(); }
    // The second size is the drawable in pixels, so clip rectangles come out at twice the canvas
    // units.
    const UiMesh& Build() { return m_builder.Build(m_world, {kWindow, kWindow * 2.0f}); }

    // The builder is constructed from the resources, so they must be declared before it.
    UiResources m_resources;
    UiDrawListBuilder m_builder{m_resources};
};

TEST_F(RectMaskDrawTest, WidgetsBelowAMaskCarryItsRectangleAndNestedMasksOverlap) {
    Paint(*m_viewport).SetColor({0, 0, 1, 1});
    Paint(*m_list).SetColor({1, 0, 0, 1});
    // A second mask inside the first, half off its upper edge.
    GameObject& inner = AddWidget(m_world, *m_list, "Inner", {.position = {0, 100}, .size = {100, 100}}).gameObject();
    // Inner gets a mask but no image, so it adds a clip without adding a quad.
    inner.AddComponent<RectMask>();
    Paint(AddWidget(m_world, inner, "Dot", {.size = {40, 40}}).gameObject()).SetColor({0, 1, 0, 1});
    // Scrolled wholly out of the viewport.
    Paint(AddWidget(m_world, *m_list, "Gone", {.position = {0, -250}, .size = {50, 50}}).gameObject());

    const UiMesh& mesh = Build();
    // The viewport's canvas corners (150, 400) and (350, 600), doubled.
    const Rect viewport{{300, 800}, {700, 1200}};
    ASSERT_EQ(mesh.batches.size(), 3u);
    EXPECT_EQ(mesh.batches[0].clip, kNoClip) << "the mask's own widget is not clipped";
    EXPECT_EQ(mesh.batches[1].clip, viewport);
    // The out-of-sight widget would have had the same clip as the list, so drawing it would show
    // up here as 8 instead of 4.
    EXPECT_EQ(mesh.batches[1].count, 4u) << "the widget out of sight is left out";
    // The inner mask covers canvas (200, 550) to (300, 650), or pixels (400, 1100) to (600, 1300).
    // The viewport cuts its top at 1200.
    EXPECT_EQ(mesh.batches[2].clip, (Rect{{400, 1100}, {600, 1200}})) << "where both masks overlap";
    // Three quads of four vertices: the viewport, the list and the dot.
    EXPECT_EQ(mesh.vertices.size(), 12u);
}

}  // namespace
}  // namespace tw::test
