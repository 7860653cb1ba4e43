/*
 * Exercises the interface end to end: the driver queues input, a frame delivers it, and the tests
 * read back which buttons were clicked, which one has focus and what reached the play area. Clicks
 * are collected as a string of button names, so one comparison covers both which buttons were
 * clicked and in what order. Focus is read by name as well, with "none" when there is none. The
 * order in which the buttons are made is also their Tab order.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InterfaceInput.h"
#include "InterfaceDriver.h"
#include "UiTree.h"

namespace tw::test {
namespace {

using Key = InterfaceDriver::Key;
using Look = Selectable::Look;

const Vector2 kWindow{500, 1000};
const Placement kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

/// A full-window panel with a two-by-two grid of 100x100 buttons, A B over C D,
/// 200 apart around the middle of the window, driven through the input system.
class InterfaceInputTest : public ::testing::Test {
protected:
    Button& AddButton(GameObject& parent, const std::string& name, const Vector2& position) {
        GameObject& object = AddWidget(m_world, parent, name, {.position = position}).gameObject();
        Button& button = object.AddComponent<Button>();
        // The name is captured by value because the callback outlives this call, and the parameter
        // is only a reference.
        m_clicks.push_back(button.OnClick.Subscribe([this, name] { m_clicked += name; }));
        return button;
    }
    std::string Focused() const {
        const Selectable* focused = m_driver.interface().focus().focused();
        return focused ? focused->gameObject().name() : "none";
    }

    // Before the buttons, whose making subscribes to their clicks.
    std::vector<Subscription> m_clicks;
    std::string m_clicked;
    Runtime m_runtime;
    World& m_world = m_runtime.world();
    // Made after the runtime, whose systems its destructor removes, and before the canvas, so that
    // the screen size is already set. It is mutable because the const Focused() calls the driver's
    // non-const interface().
    mutable InterfaceDriver m_driver{m_runtime, kWindow};
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", {1080, 1920});
    GameObject& m_panel = AddWidget(m_world, m_canvas.gameObject(), "Panel", kFull).gameObject();
    Button& m_a = AddButton(m_panel, "A", {-100, 100});
    Button& m_b = AddButton(m_panel, "B", {100, 100});
    Button& m_c = AddButton(m_panel, "C", {-100, -100});
    Button& m_d = AddButton(m_panel, "D", {100, -100});
};

// A's centre is 100 left of and 100 above the middle (250, 500); with y down that is (150, 400).
const Vector2 kOverA{150, 400};
// The exact middle, 50 away from the nearest edges of the four buttons in both directions.
const Vector2 kBetweenButtons{250, 500};

TEST_F(InterfaceInputTest, APressOnAnyWidgetNeverReachesThePlayArea) {
    auto& group = m_panel.AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        bool interactable;
        bool blocks;
        Vector2 where;
        const char* clicked;
        int playAreaPresses;
    };
    // The second and third cases differ in who gets the press: a group that is not interactable
    // still keeps it from the play area, while one that does not block lets it through. The last
    // case shows that the bare panel takes no presses itself.
    for (const Case& each : {Case{"a button", true, true, kOverA, "A", 0},
                             Case{"a group that is not interactable swallows it", false, true, kOverA, "", 0},
                             Case{"a group that lets the pointer through", true, false, kOverA, "", 1},
                             Case{"between the buttons", true, true, kBetweenButtons, "", 1}}) {
        group.SetInteractable(each.interactable);
        group.SetBlocksPointer(each.blocks);
        m_clicked.clear();
        // The driver's count runs on through the loop, so each case compares only its own
        // increase.
        const int before = m_driver.playAreaPresses();
        m_driver.Tap(each.where);
        EXPECT_EQ(m_clicked, each.clicked) << each.name;
        EXPECT_EQ(m_driver.playAreaPresses() - before, each.playAreaPresses) << each.name;
    }
}

TEST_F(InterfaceInputTest, TabGoesThroughTheButtonsInOrderBothWays) {
    std::string visited;
    for (Key key : {Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::ShiftTab, Key::ShiftTab}) {
        m_driver.Press(key);
        visited += Focused();
    }
    // Five Tabs go A, B, C, D and wrap round to A; two Shift+Tabs wrap back to D and then go to C.
    EXPECT_EQ(visited, "ABCDADC");
    m_b.SetInteractable(false);
    // Focus is on C, so going back would normally land on B.
    m_driver.Press(Key::ShiftTab);
    EXPECT_EQ(Focused(), "A") << "an unusable button is skipped";
}

TEST_F(InterfaceInputTest, ArrowsGoToTheNearestButtonThatWay) {
    struct Case {
        const char* from;
        Key key;
        const char* to;
    };
    Button* buttons[] = {&m_a, &m_b, &m_c, &m_d};
    // The last two cases have no button further that way, and focus stays where it is instead of
    // wrapping as Tab does.
    for (const Case& each : {Case{"A", Key::Right, "B"}, Case{"A", Key::Down, "C"}, Case{"D", Key::Up, "B"},
                             Case{"D", Key::Left, "C"}, Case{"B", Key::Right, "B"}, Case{"C", Key::Down, "C"}}) {
        // Focus is set directly, so a case does not depend on where the previous one ended.
        m_driver.interface().focus().Focus(buttons[each.from[0] - 'A']);
        m_driver.Press(each.key);
        EXPECT_EQ(Focused(), each.to) << each.from << " then key " << static_cast<int>(each.key);
    }
    m_driver.interface().focus().Focus(nullptr);
    m_driver.Press(Key::Down);
    EXPECT_EQ(Focused(), "A") << "without focus, an arrow focuses the first";
}

TEST_F(InterfaceInputTest, EnterAndSpaceActivateTheFocusedButton) {
    // Pressed before anything has focus, so it must not fall back to the first button.
    m_driver.Press(Key::Return);
    EXPECT_EQ(m_clicked, "") << "nothing focused";
    m_driver.Press(Key::Tab);
    m_driver.Press(Key::Return);
    // Moves focus from A to B, so the two activation keys leave different letters in the result.
    m_driver.Press(Key::Right);
    m_driver.Press(Key::Space);
    EXPECT_EQ(m_clicked, "AB");
}

TEST_F(InterfaceInputTest, TheFocusedLookShowsUntilThePointerIsUsed) {
    m_driver.Press(Key::Tab);
    EXPECT_EQ(m_a.look(), Look::Highlighted);
    // The tap lands on no button, so only the highlight goes; A keeps the focus, and the next
    // arrow starts from it and moves to C.
    m_driver.Tap(kBetweenButtons);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(m_a.look(), Look::Normal);
    m_driver.Press(Key::Down);
    EXPECT_EQ(m_c.look(), Look::Highlighted);
    EXPECT_EQ(m_a.look(), Look::Normal);
}

TEST_F(InterfaceInputTest, FocusDropsWhenItsButtonGoesAwayOrCannotBeUsed) {
    m_driver.Press(Key::Tab);
    m_panel.AddComponent<CanvasGroup>().SetInteractable(false);
    // Focus is checked again during a frame, so one has to run before the change can be seen.
    m_driver.Frame();
    EXPECT_EQ(Focused(), "none") << "a group switched off";
    m_panel.GetComponent<CanvasGroup>()->SetInteractable(true);

    m_driver.Press(Key::Tab);
    // The reference m_a must not be used after this; the Tab below finds B as the first remaining
    // button.
    m_world.Destroy(m_a.gameObject());
    m_driver.Frame();
    EXPECT_EQ(Focused(), "none") << "destroyed";
    m_driver.Press(Key::Tab);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(InterfaceInputTest, KeysReachOnlyTheTopMostCanvasWithButtons) {
    // The sorting order of 5 puts the dialog above the fixture's canvas.
    Canvas& dialog = AddCanvas(m_world, "Dialog", {1080, 1920}, 5);
    AddButton(dialog.gameObject(), "OK", {0, 0});
    m_driver.Press(Key::Tab);
    // With one button on the dialog, the second Tab comes back to it instead of moving on to the
    // canvas below.
    m_driver.Press(Key::Tab);
    EXPECT_EQ(Focused(), "OK");
    // Once the dialog is inactive its button can no longer hold the focus, and Tab starts at the
    // first button of the canvas beneath.
    dialog.gameObject().SetActive(false);
    m_driver.Press(Key::Tab);
    EXPECT_EQ(Focused(), "A");
}

TEST_F(InterfaceInputTest, TheBackKeyIsAnnounced) {
    int backs = 0;
    Subscription listening = m_driver.interface().OnBackPressed.Subscribe([&] { ++backs; });
    // The driver sends both the key going down and coming up, and the pair must be announced only
    // once.
    m_driver.Press(Key::Escape);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(InterfaceInput::Current(), &m_driver.interface());
}

}  // namespace
}  // namespace tw::test
