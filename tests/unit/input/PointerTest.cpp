/*
 * Checks how queued pointer and key input reaches its users once a frame runs. A test queues input
 * and calls Frame, through which the input system, registered with the runtime, hands a press to
 * the receiver with the highest order that accepts it. Two test receivers write their callbacks to
 * one shared log, so a test can compare the exact sequence and see which receiver got it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace tw::test {
namespace {

/// Takes presses inside its half of the screen and writes down what it receives.
class Area : public PressReceiver {
public:
    Area(std::string name, float minimumY, std::vector<std::string>& log)
        : m_name(std::move(name)), m_minimumY(minimumY), m_log(log) {}
    bool AcceptsPress(Vector2 position) override { return position.y >= m_minimumY; }
    void OnPointerDown(const PressEvent&) override { Note("down"); }
    void OnBeginDrag(const PressEvent&) override { Note("begin"); }
    void OnDrag(const PressEvent& e) override { Note("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(const PressEvent&) override { Note("end"); }
    void OnPointerUp(const PressEvent&) override { Note("up"); }
    void OnPointerClick(const PressEvent&) override { Note("click"); }

private:
    void Note(const std::string& what) { m_log.push_back(m_name + " " + what); }
    std::string m_name;
    float m_minimumY;
    std::vector<std::string>& m_log;
};

struct Fixture {
    Runtime runtime;
    InputSystem input;
    // Declared before the two areas, which keep a reference to it.
    std::vector<std::string> log;
    Area top{"top", 500, log};
    Area play{"play", -1e9f, log};
    Fixture() {
        runtime.AddSystem(input);
        input.AddReceiver(play, 0);
        input.AddReceiver(top, 10);
    }
    void Frame() { runtime.Frame(1.0 / 60); }
};

TEST(Pointer, APressGoesToTheTopmostReceiverThatTakesItAndStaysThere) {
    Fixture f;
    f.input.QueuePointer(PointerAction::Press, {100, 600});
    f.input.QueuePointer(PointerAction::Move, {104, 100});  // 500 px away, still the top's press
    f.input.QueuePointer(PointerAction::Release, {104, 100});
    f.Frame();
    // The drag note holds only the horizontal step, 104 - 100, so the 500 pixels down don't show.
    // The release adds no drag of its own, being at the same place as the last move.
    EXPECT_EQ(f.log, (std::vector<std::string>{"top down", "top begin", "top drag 4", "top up", "top end"}));
}

TEST(Pointer, DragBeginsOnlyPastTheThresholdAndAShortPressIsAClick) {
    Fixture f;
    f.input.QueuePointer(PointerAction::Press, {100, 100});
    f.input.QueuePointer(PointerAction::Move, {105, 100});
    f.input.QueuePointer(PointerAction::Release, {105, 100});
    f.Frame();
    // Five pixels stay under the drag threshold, so the release ends in a click; the 12 pixels
    // below go past it, and then no click follows.
    EXPECT_EQ(f.log, (std::vector<std::string>{"play down", "play up", "play click"}));

    f.log.clear();
    f.input.QueuePointer(PointerAction::Press, {100, 100});
    f.input.QueuePointer(PointerAction::Move, {112, 100});
    f.Frame();
    EXPECT_TRUE(f.input.pointerHeld());
    EXPECT_TRUE(Input::anyKey()) << "a held pointer counts as a held key";
    f.input.QueuePointer(PointerAction::Release, {130, 100});
    f.Frame();
    // The release moved from 112 to 130, so it first gives a drag of 18 and only then up and end.
    EXPECT_EQ(f.log, (std::vector<std::string>{"play down", "play begin", "play drag 12", "play drag 18", "play up",
                                               "play end"}));
}

TEST(Keys, DownAndUpLastOneFrame) {
    Fixture f;
    f.input.QueueKey(KeyCode::Escape, true);
    f.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    f.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Escape is still held in the second frame; only its down edge has passed.
    EXPECT_TRUE(Input::anyKey());
    f.input.QueueKey(KeyCode::Escape, false);
    f.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

}  // namespace
}  // namespace tw::test
