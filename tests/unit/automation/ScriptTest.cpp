#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, "demo.txt", &error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    std::string error;
    auto script =
        Script::Parse("wait 2 frames\npress 1 2 # aim\ndrag 3 4 over 5 frames\nrelease\ntap UI/Main Menu/Start\nquit",
                      "ok.txt", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->actions.size(), 6u);
    EXPECT_EQ(script->actions[4].text, "UI/Main Menu/Start");
}

/// Writes down the drag it receives.
class Pad : public PointerReceiver {
public:
    std::vector<Vector2> moves;
    bool released = false;
    bool AcceptsPress(Vector2) override { return true; }
    void OnDrag(const PointerEvent& event) override { moves.push_back(event.position); }
    void OnPointerUp(const PointerEvent&) override { released = true; }
};

TEST(ScriptRunner, PlaysTimedPointerActionsIntoTheInput) {
    Screen::SetSize(540, 960);
    Runtime runtime;
    InputSystem input;
    Pad pad;
    input.AddReceiver(pad, 0);
    std::string error;
    auto script = Script::Parse("wait 2 frames\npress 100 900\ndrag 100 500 over 4 frames\nrelease\nquit", "t", &error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(std::move(*script), input);
    runtime.AddSystem(runner);
    runtime.AddSystem(input);
    int frames = 0;
    while (!runtime.quitRequested() && frames < 100) {
        runtime.Frame(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "two frames waiting, a drag of four frames, then release and quit";
    ASSERT_EQ(pad.moves.size(), 4u);
    EXPECT_EQ(pad.moves.front(), (Vector2{100, 160})) << "script points count from the top-left corner";
    EXPECT_EQ(pad.moves.back(), (Vector2{100, 460}));
    EXPECT_TRUE(pad.released);
    EXPECT_EQ(runtime.exitCode(), 0);
}

TEST(ScriptRunner, AnActionThatCannotBeDoneEndsTheRunWithAFailure) {
    Runtime runtime;
    InputSystem input;
    ScriptRunner runner(*Script::Parse("wait 1 frames\ntap Missing/Button", "t", nullptr), input);
    runtime.AddSystem(runner);
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60);
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(runtime.exitCode(), 1);
    EXPECT_NE(runner.failure().find("line 2"), std::string::npos);
}

}  // namespace
}  // namespace tw::test
