/*
 * Drives a ScrollRect by pointer, wheel and direct calls, and checks where its content ends up.
 * The fixture builds a 400-high view over a 1200-high list, and each test presses, moves and
 * releases through the router, running frames between the steps so that drags, glides and springs
 * can advance. The content's anchored y is the measure in nearly all of them, from kTop to
 * kBottom. The last test leaves the fixture aside, loads a view from a template, and checks that a
 * copy points at its own objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponents.h"
#include "UiTree.h"

namespace tw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vector2 kWindow{1000, 1000};
/// Canvas units match window points; the viewport is 400 square in the middle.
const Vector2 kViewCentre{500, 500};
/// The content's anchored y with its top at the viewport's top, and with its bottom at the bottom.
constexpr float kTop = -400.0f;
// The list is 800 taller than the view and both are centred, so its centre travels 400 either way.
// At -400 its top, 600 above its centre, meets the view's top, 200 above the view's centre.
constexpr float kBottom = 400.0f;

/// A tile in the list that counts its clicks, standing in for a button.
class ClickCounter : public Component, public PointerReceiver {
    TW_COMPONENT(ClickCounter)
    int clicks = 0;
    std::vector<std::string> heard;

    void OnPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    // Noted so that a drag handed to the tile instead of the view would show up in `heard`.
    void OnBeginDrag(const PointerEvent&) override { heard.push_back("begin"); }
};

/// A 400x400 viewport holding a vertical list 400x1200, shown from its top, with a
/// tile at the top of the list.
class ScrollRectTest : public ::testing::Test {
protected:
    // The canvas and router already exist when this body runs, since members are initialised
    // first. Settings go in before the first frame, so each test starts from a view that has been
    // through one frame showing the list's top.
    ScrollRectTest() {
        RectTransform& view = AddWidget(m_world, m_canvas.gameObject(), "Viewport", {});
        view.SetSizeDelta({400, 400});
        m_content = &AddWidget(m_world, view.gameObject(), "Content", {});
        m_content->SetSizeDelta({400, 1200});
        m_content->SetAnchoredPosition({0, kTop});
        RectTransform& tile = AddWidget(m_world, m_content->gameObject(), "Tile", {});
        // Anchor and pivot both sit at the top centre, so the tile hangs from the content's top
        // edge and travels with it.
        tile.SetAnchors({0.5f, 1}, {0.5f, 1});
        tile.SetPivot({0.5f, 1});
        tile.SetSizeDelta({300, 150});
        m_tile = &tile.gameObject().AddComponent<ClickCounter>();
        m_scroll = &view.gameObject().AddComponent<ScrollRect>();
        m_scroll->SetContent(m_content->gameObject());
        m_scroll->SetHorizontal(false);
        Frames(1);
    }
    // The time scale is shared by the whole process. Restoring it here keeps a test that sets it
    // to zero from slowing the next one, even if that test ended early.
    ~ScrollRectTest() override { Time::SetTimeScale(1.0f); }

    void Frames(int count, float frameTime = kFrame) {
        for (int i = 0; i < count; ++i) m_runtime.Frame(frameTime);
    }
    /// Presses at `from` and moves to `to` over `steps` frames, holding the press.
    void DragTo(const Vector2& from, const Vector2& to, int steps) {
        // The press gets a frame of its own before the first move. `steps` must be above zero for
        // the pointer to move at all; with zero this only presses.
        m_router.Press(m_world, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The casts avoid integer division, which would give 0 until the last step. At i ==
            // steps the fraction is exactly 1, so the pointer ends on `to`.
            m_router.Move(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
    }
    void Release(const Vector2& at) {
        m_router.Release(m_world, at);
        Frames(1);
    }
    float contentY() const { return m_content->anchoredPosition().y; }

    // Declaration order matters here: the world reference needs the runtime, and the canvas needs
    // the world.
    Runtime m_runtime;
    World& m_world = m_runtime.world();
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", kWindow);
    // In the tests below a move of 10 begins a drag, while one of 5 still counts as a tap.
    PointerRouter m_router{10.0f};
    RectTransform* m_content = nullptr;
    ClickCounter* m_tile = nullptr;
    ScrollRect* m_scroll = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAlongItsAxisAndTellsWhoListens) {
    std::vector<std::string> heard;
    std::vector<Vector2> positions;
    // The handlers capture the two vectors by reference. Those are declared first, so they outlive
    // the subscriptions.
    Subscription began = m_scroll->DragBegan.Subscribe([&](const PointerEvent& event) {
        heard.push_back("begin");
        positions.push_back(event.windowPosition);
    });
    Subscription dragged = m_scroll->Dragged.Subscribe([&](const PointerEvent&) { heard.push_back("drag"); });
    Subscription ended = m_scroll->DragEnded.Subscribe([&](const PointerEvent& event) {
        heard.push_back("end");
        positions.push_back(event.windowPosition);
    });

    // Up the window by 10 to begin, then 100 more, drifting sideways.
    m_router.Press(m_world, {500, 600});
    m_router.Move({500, 590});
    // Window y grows downwards and anchored y upwards, so going from 590 to 490 raises the content
    // by 100. The first 10 units only began the drag and are not made up for.
    m_router.Move({560, 490});
    Frames(1);
    EXPECT_TRUE(m_scroll->dragging());
    EXPECT_FLOAT_EQ(contentY(), kTop + 100) << "the content follows the pointer from where the drag began";
    EXPECT_FLOAT_EQ(m_content->anchoredPosition().x, 0.0f) << "the view does not move sideways";
    m_router.Release(m_world, {560, 490});
    EXPECT_FALSE(m_scroll->dragging());
    // Two moves yield two drags besides the begin, so the move that starts a drag is reported as a
    // drag too.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    ASSERT_EQ(positions.size(), 2u);
    ExpectNear(positions[0], {500, 590});
    ExpectNear(positions[1], {560, 490});
}

TEST_F(ScrollRectTest, InertiaGlidesOnAfterADragSlowsAndStops) {
    // With no edges, neither a clamp nor a spring can disturb the speeds measured below.
    m_scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    DragTo(kViewCentre, kViewCentre - Vector2(0, 200), 10);
    // 200 units in 10 frames of 1/60 s is 1200 units a second, so the bound leaves a wide margin.
    EXPECT_GT(m_scroll->velocity().y, 500.0f) << "200 units in 10 frames";
    Release(kViewCentre - Vector2(0, 200));
    const float released = contentY();
    Frames(10);
    const float gliding = m_scroll->velocity().y;
    EXPECT_GT(contentY(), released + 10.0f);
    Frames(10);
    EXPECT_LT(m_scroll->velocity().y, gliding) << "the glide slows";
    // Decay alone never reaches zero: after these five seconds about 0.03 units a second would
    // remain. The exact comparison below therefore needs the view to cut a tiny velocity off.
    Frames(300);
    EXPECT_EQ(m_scroll->velocity(), Vector2(0.0f));
    const float rested = contentY();
    Frames(10);
    EXPECT_EQ(contentY(), rested) << "and comes to rest";
}

TEST_F(ScrollRectTest, AGlideGoesAsFarAtAnyFrameRateAndRunsAtTimeScaleZero) {
    m_scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    Time::SetTimeScale(0.0f);
    const auto glide = [&](float frameTime) {
        m_content->SetAnchoredPosition({0, 0});
        m_scroll->SetVelocity({0, 1000});
        // Four seconds at either rate, about 120 or 480 frames. By then some 0.3 units a second
        // are left, worth under 0.2 units of travel, which fits the tolerance of 1.
        Frames(static_cast<int>(4.0f / frameTime), frameTime);
        return contentY();
    };
    const float slow = glide(1.0f / 30.0f);
    const float fast = glide(1.0f / 120.0f);
    // Velocity falls to 0.135 of itself each second: 1000 / ln(1 / 0.135) units in all.
    EXPECT_NEAR(slow, 499.4f, 1.0f);
    // Moving by the starting velocity for a whole frame would give about 516 units at 30 frames a
    // second and 504 at 120, so the two rates agree only if the decay within a frame is counted.
    EXPECT_NEAR(fast, slow, 1.0f);
    m_scroll->SetVelocity({0, 1000});
    // Called before any frame runs, so the new velocity must not move the content at all.
    m_scroll->StopMovement();
    Frames(5);
    EXPECT_FLOAT_EQ(contentY(), fast);
}

TEST_F(ScrollRectTest, AnElasticViewResistsPastTheEdgeAndSpringsBack) {
    DragTo(kViewCentre, kViewCentre + Vector2(0, 200), 10);
    const float pulled = contentY();
    EXPECT_LT(pulled, kTop) << "pulled down past the top";
    // The content may follow by less than 150, so at least a quarter of the pointer's 200 has to
    // be lost to the resistance.
    EXPECT_GT(pulled, kTop - 150) << "by less than the 200 the pointer went";
    Release(kViewCentre + Vector2(0, 200));
    Frames(60);
    EXPECT_NEAR(contentY(), kTop, 0.01f);
    EXPECT_EQ(m_scroll->velocity(), Vector2(0.0f));

    // Starts 300 past the bottom and still heading outwards, so the spring has to turn the motion
    // round and settle within one second.
    m_content->SetAnchoredPosition({0, kBottom + 300});
    m_scroll->SetVelocity({0, 2000});
    Frames(60);
    EXPECT_NEAR(contentY(), kBottom, 0.01f) << "a glide past the far end comes back too";
}

TEST_F(ScrollRectTest, AClampedViewNeverPassesItsEdges) {
    m_scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    DragTo(kViewCentre, kViewCentre + Vector2(0, 300), 6);
    EXPECT_FLOAT_EQ(contentY(), kTop);
    Release(kViewCentre + Vector2(0, 300));

    m_router.Press(m_world, kViewCentre);
    // The pointer goes up 1200 in steps of 60 while the content has only 800 to travel. It meets
    // the bottom with several steps to spare, and each of those must hold it there.
    for (int i = 1; i <= 20; ++i) {
        m_router.Move(kViewCentre - Vector2(0, 60.0f * static_cast<float>(i)));
        Frames(1);
        EXPECT_LE(contentY(), kBottom) << "step " << i;
    }
    EXPECT_FLOAT_EQ(contentY(), kBottom);
    m_router.Release(m_world, kViewCentre - Vector2(0, 1200));
    m_scroll->SetVelocity({0, 5000});
    Frames(30);
    EXPECT_FLOAT_EQ(contentY(), kBottom) << "nor does a glide";
}

TEST_F(ScrollRectTest, ADragBegunOnATileScrollsAndClicksNothingWhileATapClicks) {
    const Vector2 onTile{500, 320};  // the tile's 150 units below the view's top at 300
    DragTo(onTile, onTile - Vector2(0, 100), 5);
    Release(onTile - Vector2(0, 100));
    EXPECT_GT(contentY(), kTop + 50) << "the view scrolled";
    EXPECT_EQ(m_tile->clicks, 0);
    // The tile still gets its "up", so it can drop a pressed state, but neither a "begin" nor a
    // click.
    EXPECT_EQ(m_tile->heard, (std::vector<std::string>{"down", "up"})) << "the drag went to the view";

    m_content->SetAnchoredPosition({0, kTop});
    // Without this the glide left by the release would carry the content off kTop and spoil the
    // last check.
    m_scroll->StopMovement();
    Frames(1);
    m_router.Press(m_world, onTile);
    // A move of (4, 3) is 5 long, too short to begin a drag.
    m_router.Move(onTile + Vector2(4, 3));
    Release(onTile + Vector2(4, 3));
    EXPECT_EQ(m_tile->clicks, 1);
    EXPECT_FLOAT_EQ(contentY(), kTop);
}

TEST_F(ScrollRectTest, NormalizedPositionWheelAndValueChanged) {
    std::vector<Vector2> values;
    Subscription changed = m_scroll->ValueChanged.Subscribe([&](const Vector2& value) { values.push_back(value); });
    EXPECT_FLOAT_EQ(m_scroll->normalizedPosition().y, 1.0f) << "showing the top";
    EXPECT_FLOAT_EQ(m_scroll->normalizedPosition().x, 0.0f) << "a content as wide as the view";

    m_scroll->SetNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(contentY(), kBottom);
    EXPECT_FLOAT_EQ(m_content->anchoredPosition().x, 0.0f) << "the view does not move sideways";
    m_scroll->SetNormalizedPosition({0, 0.25f});
    // The value runs from 0 at the bottom to 1 at the top: 400 - 0.25 * 800 = 200.
    EXPECT_FLOAT_EQ(contentY(), 200.0f);
    Frames(1);
    // Both positions were set before a frame ran, so listeners hear one change, carrying the later
    // value.
    ASSERT_EQ(values.size(), 1u) << "once for the frame";
    EXPECT_FLOAT_EQ(values[0].y, 0.25f);
    Frames(3);
    EXPECT_EQ(values.size(), 1u) << "nothing moved since";

    m_scroll->SetScrollSensitivity(40.0f);
    m_scroll->Scroll({0, 2});
    // Two notches of 40 take 80 off the 200.
    EXPECT_FLOAT_EQ(contentY(), 120.0f) << "the wheel turned away moves towards the top";
    m_scroll->Scroll({3, 0});
    // Three notches to the right add 3 * 40 = 120, the opposite sign to a wheel turned away.
    EXPECT_FLOAT_EQ(contentY(), 240.0f) << "a sideways wheel scrolls a vertical list";
}

TEST(ScrollRectTemplate, ReadsItsSettingsAndACopyMovesItsOwnContent) {
    // A local static is initialised once, so repeating the test in one process does not register
    // the components again.
    static const bool registered = (RegisterUiComponents(), true);
    (void)registered;
    Resources::SetRoot(TW_TEST_DATA_DIR);
    Resources::UnloadAll();
    Result<const Template*> loaded = Resources::TryLoadTemplate("UI/ScrollView");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto* original = (*loaded)->root().transform().Find("Viewport")->gameObject().GetComponent<ScrollRect>();
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->vertical());
    EXPECT_EQ(original->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(original->inertia());
    EXPECT_FLOAT_EQ(original->decelerationRate(), 0.5f);
    EXPECT_FLOAT_EQ(original->elasticity(), 0.2f);
    EXPECT_FLOAT_EQ(original->scrollSensitivity(), 30.0f);

    Runtime runtime;
    GameObject& copy = runtime.world().Instantiate((*loaded)->root());
    const auto& scroll = *copy.transform().Find("Viewport")->gameObject().GetComponent<ScrollRect>();
    const Transform* content = copy.transform().Find("Viewport/Content");
    ASSERT_NE(content, nullptr);
    // Pointers are compared, not values: a copy that still referred to the template's objects
    // would scroll the template's content.
    EXPECT_EQ(scroll.content(), content->gameObject().GetComponent<RectTransform>());
    EXPECT_EQ(scroll.viewport(), copy.transform().Find("Viewport")->gameObject().GetComponent<RectTransform>());
}

}  // namespace
}  // namespace tw::test
