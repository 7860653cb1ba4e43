/*
 * Checks how a button turns pointer presses into clicks and how its state shows on an image.
 * Presses go straight through a PointerRouter with no input system in between, so a click has
 * arrived by the time Release returns and no frame is needed for it. The fixture counts clicks
 * through a subscription to the button's event. The last test follows the image's colour and
 * picture instead, and runs one frame to let a group's change arrive.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "UiTree.h"

namespace tw::test {
namespace {

const Vector2 kWindow{500, 1000};
const Vector2 kOver{250, 500};
// The button spans x 150 to 350 and y 450 to 550, so this point is in its column but 350 past its
// edge.
const Vector2 kElsewhere{250, 900};
const Placement kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

/// A full-window panel on a canvas with one 200x100 button in its middle.
class ButtonTest : public ::testing::Test {
protected:
    // Returns the owner decided at the press; the release only completes the gesture, and its
    // point may differ from the press.
    PointerRouter::Owner Tap(const Vector2& press, const Vector2& release) {
        const PointerRouter::Owner owner = m_router.Press(m_world, press);
        m_router.Release(m_world, release);
        return owner;
    }

    // Declaration order matters from here on: the references below are initialised from the
    // runtime's world and from one another, top to bottom.
    Runtime m_runtime;
    World& m_world = m_runtime.world();
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", kWindow);
    GameObject& m_panel = AddWidget(m_world, m_canvas.gameObject(), "Panel", kFull).gameObject();
    GameObject& m_object = AddWidget(m_world, m_panel, "Play", {.size = {200, 100}}).gameObject();
    Image& m_image = m_object.AddComponent<Image>();
    Button& m_button = m_object.AddComponent<Button>();
    PointerRouter m_router;
    int m_clicks = 0;
    // Declared last so that it is destroyed first, while the button and the counter its callback
    // writes to still exist.
    Subscription m_counting = m_button.OnClick.Subscribe([this] { ++m_clicks; });
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverIt) {
    struct Case {
        const char* name;
        Vector2 press;
        Vector2 release;
        int clicks;
    };
    for (const Case& each : {Case{"over, over", kOver, kOver, 1}, Case{"over, elsewhere", kOver, kElsewhere, 0},
                             Case{"elsewhere, over", kElsewhere, kOver, 0}}) {
        // The fixture, and so the count, lasts for the whole loop; without the reset the first
        // case's click would carry over into the next ones.
        m_clicks = 0;
        Tap(each.press, each.release);
        EXPECT_EQ(m_clicks, each.clicks) << each.name;
    }
}

TEST_F(ButtonTest, LooksPressedWhileHeldAndCallsItsBoundOperationFirst) {
    std::vector<std::string> calls;
    // The two callbacks log to one list, so the final comparison checks their order as well as
    // that each ran once.
    m_button.BindHandler([&] { calls.push_back("operation"); });
    Subscription listening = m_button.OnClick.Subscribe([&] { calls.push_back("event"); });

    m_router.Press(m_world, kOver);
    EXPECT_EQ(m_button.look(), Selectable::Look::Pressed);
    m_router.Release(m_world, kOver);
    EXPECT_EQ(m_button.look(), Selectable::Look::Normal);
    EXPECT_EQ(calls, (std::vector<std::string>{"operation", "event"}));
}

TEST_F(ButtonTest, AnUnusableButtonDoesNothingButStillCoversThePlayArea) {
    auto& group = m_panel.AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
    };
    // Each case switches off just one of the two flags, which shows that either alone is enough to
    // disable the button.
    for (const Case& each :
         {Case{"switched off", false, true}, Case{"in a group that is not interactable", true, false}}) {
        m_button.SetInteractable(each.buttonInteractable);
        group.SetInteractable(each.groupInteractable);
        // No frame runs in this loop, so the look is brought up to date by hand before it is read.
        m_button.RefreshLook();
        EXPECT_EQ(m_button.look(), Selectable::Look::Disabled) << each.name;
        EXPECT_EQ(Tap(kOver, kOver), PointerRouter::Owner::Interface) << each.name;
        // Activate clicks without a pointer, so it has to respect the disabled state separately
        // from the tap above.
        m_button.Activate();
        EXPECT_EQ(m_clicks, 0) << each.name;
    }
    m_button.SetInteractable(true);
    group.SetInteractable(true);
    // Both flags are on again, so the missing click below comes from the pointer passing through
    // and not from a disabled button.
    group.SetBlocksPointer(false);
    EXPECT_EQ(Tap(kOver, kOver), PointerRouter::Owner::PlayArea) << "a group that lets the pointer through";
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(ButtonTest, ShowsEachLookOnItsTargetImage) {
    // A red of 0.5 rather than 1 makes a multiplied tint distinguishable from one that replaces
    // the colour.
    m_image.SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    m_image.SetPicture("UI/Button");
    // The tints are for the normal, highlighted, pressed and disabled looks in that order.
    // Pressed, for example, gives 0.5 * 0 = 0 red, and disabled gives 1 * 0.5 alpha.
    m_button.SetColors({{1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 0.5f}});
    // There are only three pictures, for highlighted, pressed and disabled, because the normal
    // look uses the image's own.
    m_button.SetPictures({"UI/ButtonLit", "UI/ButtonDown", ""});
    m_button.SetTransition(Selectable::Transition::ColorTintAndPictureSwap);

    m_button.SetFocused(true, true);
    EXPECT_EQ(m_image.color(), (Color{0.5f, 1, 0, 1})) << "the tint multiplies the image's own colour";
    EXPECT_EQ(m_image.picture(), "UI/ButtonLit");
    // The second argument decides whether focus is shown; the button stays focused but goes back
    // to its normal look.
    m_button.SetFocused(true, false);
    EXPECT_EQ(m_button.look(), Selectable::Look::Normal) << "focused, with the look hidden";
    EXPECT_EQ(m_image.color(), (Color{0.5f, 1, 1, 1}));
    EXPECT_EQ(m_image.picture(), "UI/Button");

    m_router.Press(m_world, kOver);
    EXPECT_EQ(m_image.color(), (Color{0, 1, 1, 1}));
    EXPECT_EQ(m_image.picture(), "UI/ButtonDown");
    m_router.Release(m_world, kOver);

    m_panel.AddComponent<CanvasGroup>().SetInteractable(false);
    // RefreshLook is not called here, so it is the frame that has to notice the group's change.
    m_runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(m_image.color(), (Color{0.5f, 1, 1, 0.5f})) << "a group's change shows by the next frame";
    EXPECT_EQ(m_image.picture(), "UI/Button") << "no disabled picture keeps the image's own";

    GameObject& other = AddWidget(m_world, m_panel, "Other", {}).gameObject();
    Image& otherImage = other.AddComponent<Image>();
    m_button.SetTransition(Selectable::Transition::ColorTint);
    // The button is still disabled by its group, so the new target takes on the disabled tint at
    // once, without another frame.
    m_button.SetTargetGraphic(&other);
    EXPECT_EQ(otherImage.color(), (Color{1, 1, 1, 0.5f})) << "a named target graphic";
}

}  // namespace
}  // namespace tw::test
