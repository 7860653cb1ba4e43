/*
 * Covers the script language from text to effect: parsing lines into actions, then a ScriptRunner
 * playing them frame by frame. Pointer actions go into an InputSystem, where a recording receiver
 * notes what arrives, while taps and screenshots go to callbacks the test supplies. A run ends by
 * asking the Runtime to quit, with exit code 0 after a quit line and 1 after an action that fails.
 * The runner is added to the Runtime before the input wherever both are used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace tw::test {
namespace {

TEST(Script, ParseErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 3 parsecs", "demo.txt:1: expected 'frames' or 'seconds'"},
        {"# fine\npress 10", "demo.txt:2: expected 'press X Y'"},
        {"drag 1 2 over 0 frames", "demo.txt:1: expected 'drag X Y' or 'drag X Y over N frames'"},
        {"key hyperspace", "demo.txt:1: unknown key 'hyperspace'"},
        {"jump 1 2", "demo.txt:1: unknown action 'jump'"},
        {"wait 1.5 frames", "demo.txt:1: a number of frames is a whole number"},
        {"wheel 10 20", "demo.txt:1: expected 'wheel X Y DY' or 'wheel X Y DY DX'"},
        {"wheel 10 20 down", "demo.txt:1: expected 'wheel X Y DY' or 'wheel X Y DY DX'"},
    };
    for (const Case& c : cases) {
        const Result<Script> refused = Script::Parse(c.text, "demo.txt");
        ASSERT_FALSE(refused) << c.text;
        // rfind with start 0 matches only at the beginning, so the error must open with the
        // message but may go on after it.
        EXPECT_EQ(refused.error().rfind(c.message, 0), 0u) << refused.error();
    }
    auto script = Script::Parse(
        "wait 2 frames\npress 1 2 # aim\ndrag 3 4 over 5 frames\nrelease\ntap UI/Main Menu/Start\nquit", "ok.txt");
    ASSERT_TRUE(script) << script.error();
    // Six lines give six actions: the trailing "# aim" adds none and does not spoil the press
    // before it.
    ASSERT_EQ(script->actions.size(), 6u);
    // A tap takes the rest of its line as the path, so the space in "Main Menu" survives.
    EXPECT_EQ(script->actions[4].text, "UI/Main Menu/Start");
}

/// Writes down the drag it receives.
class Pad : public PressReceiver {
public:
    std::vector<Vector2> moves;
    std::vector<WheelEvent> wheels;
    bool released = false;
    // Taking a press at any point makes this the receiver of the drag and release that follow it,
    // wherever the script aims.
    bool AcceptsPress(Vector2) override { return true; }
    bool OnWheel(const WheelEvent& wheel) override {
        wheels.push_back(wheel);
        return true;
    }
    void OnDrag(const PressEvent& event) override { moves.push_back(event.position); }
    void OnPointerUp(const PressEvent&) override { released = true; }
};

TEST(ScriptRunner, PlaysTimedPointerActionsIntoTheInput) {
    Screen::SetSize(540, 960);
    Runtime runtime;
    InputSystem input;
    Pad pad;
    input.AddReceiver(pad, 0);
    auto script = Script::Parse("wait 2 frames\npress 100 900\ndrag 100 500 over 4 frames\nrelease\nquit", "t");
    ASSERT_TRUE(script) << script.error();
    ScriptRunner runner(std::move(*script), input);
    runtime.AddSystem(runner);
    runtime.AddSystem(input);
    int frames = 0;
    // The limit of 100 frames turns a script that never quits into a failed count instead of a
    // test that hangs.
    while (!runtime.quitRequested() && frames < 100) {
        runtime.Frame(1.0 / 60);
        ++frames;
    }
    // Frames 1 and 2 wait, 3 to 6 carry the drag and 7 does the release and the quit. The press
    // takes no frame of its own.
    EXPECT_EQ(frames, 7) << "two frames waiting, a drag of four frames, then release and quit";
    ASSERT_EQ(pad.moves.size(), 4u);
    // The drag covers 400 points in four equal steps, so the script's y goes 800, 700, 600, 500.
    // Positions in the input count up from the bottom of the 960-point screen: 960 - 800 = 160 for
    // the first move and 960 - 500 = 460 for the last.
    EXPECT_EQ(pad.moves.front(), (Vector2{100, 160})) << "script points count from the top-left corner";
    EXPECT_EQ(pad.moves.back(), (Vector2{100, 460}));
    EXPECT_TRUE(pad.released);
    EXPECT_EQ(runtime.exitCode(), 0);
}

TEST(ScriptRunner, TurnsTheWheelWhereTheLineSays) {
    Screen::SetSize(540, 960);
    Runtime runtime;
    InputSystem input;
    Pad pad;
    input.AddReceiver(pad, 0);
    auto script = Script::Parse("wheel 100 900 -1\nwheel 200 300 0.25 -2", "t");
    ASSERT_TRUE(script) << script.error();
    ScriptRunner runner(std::move(*script), input);
    runtime.AddSystem(runner);
    runtime.AddSystem(input);
    // One frame is enough for both lines, as a wheel action does not hold up the next one.
    runtime.Frame(1.0 / 60);
    ASSERT_EQ(pad.wheels.size(), 2u);
    EXPECT_EQ(pad.wheels[0].position, (Vector2{100, 60}));
    EXPECT_EQ(pad.wheels[0].notches, (Vector2{0, -1}));
    // The script gives the vertical amount first, while notches holds x first, so "0.25 -2"
    // arrives as {-2, 0.25}. A line without DX, like the first, leaves x at 0.
    EXPECT_EQ(pad.wheels[1].notches, (Vector2{-2, 0.25f})) << "DY, then DX";
    EXPECT_EQ(input.pointerPosition(), (Vector2{200, 660})) << "the pointer moved there";
}

TEST(ScriptRunner, AnActionThatCannotBeDoneEndsTheRunWithAFailure) {
    Runtime runtime;
    InputSystem input;
    ScriptRunner runner(*Script::Parse("wait 1 frames\ntap Missing/Button", "t"), input);
    runtime.AddSystem(runner);
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60);
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(runtime.exitCode(), 1);
    EXPECT_NE(runner.failure().find("line 2"), std::string::npos);
}

/// A tapper and a screenshot taker that succeed go on to the next action; one that
/// fails ends the run with its own reason and the script line.
TEST(ScriptRunner, TheReasonATapFailsForIsTheRunsFailure) {
    Runtime runtime;
    InputSystem input;
    ScriptRunner runner(*Script::Parse("tap Menu/Start\nscreenshot a.png\ntap Menu/Gone\nquit", "t"), input);
    std::vector<std::string> done;
    runner.SetWidgetTapper([&](std::string_view path) -> Result<void> {
        if (path == "Menu/Gone") return Error{"no widget at 'Menu/Gone'"};
        done.emplace_back(path);
        return {};
    });
    runner.SetScreenshotTaker([&](const std::string& file) -> Result<void> {
        done.push_back(file);
        return {};
    });
    runtime.AddSystem(runner);
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60);
    EXPECT_EQ(done, (std::vector<std::string>{"Menu/Start", "a.png"}));
    EXPECT_EQ(runner.failure(), "script line 3: no widget at 'Menu/Gone'");
    EXPECT_EQ(runtime.exitCode(), 1) << "the quit after the failed tap never runs";
}

}  // namespace
}  // namespace tw::test
