/*
 * Taps toggles through a pointer router and checks their state, their checkmarks and the changes
 * they report. The fixture places three toggles in a row and logs each change as text, so a test
 * can check the order of events across toggles. Tests that need a group add it themselves, after
 * the toggles exist.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "UiTree.h"

namespace tw::test {
namespace {

const Vector2 kWindow{600, 1000};

/// Three 100x100 toggles in a row across the middle of the window, each with a
/// checkmark child, in one group.
class ToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int index = 0; index < 3; ++index) {
            const std::string name = "Option" + std::to_string(index);
            GameObject& object =
                AddWidget(m_world, m_canvas.gameObject(), name, {.position = {(index - 1) * 200.0f, 0}}).gameObject();
            Toggle& toggle = object.AddComponent<Toggle>();
            toggle.SetCheckmark(&AddWidget(m_world, object, "Checkmark", {}).gameObject());
            m_toggles.push_back(&toggle);
            // `index` is captured by value because the loop variable is gone by the time a toggle
            // changes.
            m_changes.push_back(toggle.OnValueChanged.Subscribe(
                [this, index](bool on) { m_heard.push_back(std::to_string(index) + (on ? " on" : " off")); }));
        }
    }
    void Tap(int index) {
        // The canvas centre is at x 300, so indices 0, 1 and 2 give 100, 300 and 500, the toggles'
        // centres.
        const Vector2 point{300.0f + (index - 1) * 200.0f, 500.0f};
        m_router.Press(m_world, point);
        m_router.Release(m_world, point);
    }
    bool CheckmarkShown(int index) const {
        return m_toggles[index]->gameObject().transform().Find("Checkmark")->gameObject().activeSelf();
    }
    // Call it after SetUp, since it enrols the toggles already in m_toggles.
    ToggleGroup& Group(bool allowsSwitchOff) {
        GameObject& object = m_world.CreateObject("Group");
        auto& group = object.AddComponent<ToggleGroup>();
        group.SetAllowSwitchOff(allowsSwitchOff);
        for (Toggle* toggle : m_toggles) toggle->SetGroup(&object);
        return group;
    }

    Runtime m_runtime;
    World& m_world = m_runtime.world();
    Canvas& m_canvas = AddCanvas(m_world, "Canvas", kWindow);
    PointerRouter m_router;
    std::vector<Toggle*> m_toggles;
    std::vector<Subscription> m_changes;
    std::vector<std::string> m_heard;
};

TEST_F(ToggleTest, AClickFlipsItAndItsCheckmark) {
    EXPECT_FALSE(CheckmarkShown(0));
    Tap(0);
    EXPECT_TRUE(m_toggles[0]->isOn());
    EXPECT_TRUE(CheckmarkShown(0));
    Tap(0);
    EXPECT_FALSE(m_toggles[0]->isOn());
    EXPECT_FALSE(CheckmarkShown(0));
    // It is already off, so no third entry may appear in the log.
    m_toggles[0]->SetIsOn(false);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"0 on", "0 off"})) << "setting the same value says nothing";

    m_toggles[0]->SetInteractable(false);
    Tap(0);
    EXPECT_FALSE(m_toggles[0]->isOn()) << "switched off";
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    Group(false);
    Tap(0);
    Tap(2);
    EXPECT_FALSE(m_toggles[0]->isOn());
    EXPECT_TRUE(m_toggles[2]->isOn());
    EXPECT_FALSE(CheckmarkShown(0));
    Tap(2);
    EXPECT_TRUE(m_toggles[2]->isOn()) << "the one on stays on";
    // The old toggle reports "off" before the new one reports "on", and the second tap on toggle 2
    // adds nothing.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"0 on", "0 off", "2 on"}));

    m_toggles[1]->SetIsOn(true);
    EXPECT_FALSE(m_toggles[2]->isOn()) << "from code as well";
    m_toggles[1]->SetEnabled(false);
    // Toggle 1 is on but disabled, so turning on toggle 0 must not switch it off.
    m_toggles[0]->SetIsOn(true);
    EXPECT_TRUE(m_toggles[1]->isOn()) << "a disabled toggle has left the group";
}

TEST_F(ToggleTest, AGroupThatAllowsNoneLetsTheLastOneOff) {
    ToggleGroup& group = Group(true);
    Tap(1);
    Tap(1);
    // Null means that no toggle in the group is on.
    EXPECT_EQ(group.firstOn(), nullptr);
}

}  // namespace
}  // namespace tw::test
