/*
 * Runs whole scripts against TapScene to check that a tap by path reaches a button through the
 * pointer, or stops the run with a clear reason. TapRun joins the pieces: the runner hands a tap's
 * path to InterfaceInput::Tap, which works with the shared InputSystem, and a successful tap shows
 * up as a click counted by the scene. Failures travel back the same way and end up in the runner's
 * failure() and the Runtime's exit code.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/InterfaceInput.h"
#include "TapScene.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

/// A script run against the tap scene through the input and the interface, as the host wires them.
struct TapRun {
    // The text must parse, since the result is dereferenced unchecked. Systems are added in the
    // order script, input, interface, and at most ten frames are run, so a script that never quits
    // still returns. The runner stays owned by this TapRun, so the reference is valid only as long
    // as it is.
    ScriptRunner& Run(const std::string& text) {
        runner = std::make_unique<ScriptRunner>(*Script::Parse(text, "tap.txt"), input);
        runner->SetWidgetTapper([this](std::string_view path) { return interface.Tap(path); });
        runtime.AddSystem(*runner);
        runtime.AddSystem(input);
        runtime.AddSystem(interface);
        for (int frame = 0; frame < 10 && !runtime.quitRequested(); ++frame) runtime.Frame(1.0 / 60);
        return *runner;
    }

    // The comma expression exists for its side effect. As the first member it sets the screen size
    // before the input, interface and scene below are built, matching the scene's 500x1000 canvas.
    bool screenSet = (Screen::SetSize(500, 1000), true);
    Runtime runtime;
    InputSystem input;
    // Holds on to the world and the input, so it is declared after both and destroyed before them.
    InterfaceInput interface { runtime.world(), input };
    TapScene scene{runtime.world()};
    std::unique_ptr<ScriptRunner> runner;
};

TEST(Tap, TapsTheWidgetAtAPathThroughThePointer) {
    TapRun run;
    const ScriptRunner& runner = run.Run("wait 1 frames\ntap Menu/Panel/Play\ntap Menu/Panel/Play\nquit");
    EXPECT_EQ(runner.failure(), "");
    // Two taps in a row on the same button must count as two clicks, so the first has to be
    // released before the second presses.
    EXPECT_EQ(run.scene.clicks(), 2);
    EXPECT_EQ(run.runtime.exitCode(), 0);
}

TEST(Tap, APathWithNoUsableWidgetStopsTheRunNamingPathAndLine) {
    struct Case {
        const char* name;
        const char* path;
        std::function<void(TapScene&)> arrange;
        const char* reason;
    };
    // Each arrange changes the scene before the script starts. The "no pointer" case needs no
    // change: the panel has neither Image nor Button to take one.
    const Case cases[] = {
        {"missing", "Menu/Panel/Missing", [](TapScene&) {}, "no active object at 'Menu/Panel/Missing'"},
        {"inactive", "Menu/Panel/Play", [](TapScene& scene) { scene.SetPlayActive(false); }, "no active object"},
        {"no pointer", "Menu/Panel", [](TapScene&) {}, "'Menu/Panel' takes no pointer"},
        {"switched off", "Menu/Panel/Play", [](TapScene& scene) { scene.SetPlayInteractable(false); },
         "'Menu/Panel/Play' is not interactable"},
        {"covered", "Menu/Panel/Play", [](TapScene& scene) { scene.CoverPlay(); },
         "'Menu/Panel/Play' is covered by 'Cover'"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new world for each case keeps a hidden or covered button from carrying over into the
        // next.
        TapRun run;
        each.arrange(run.scene);
        const ScriptRunner& runner = run.Run(std::string("wait 1 frames\ntap ") + each.path + "\nquit");
        EXPECT_THAT(runner.failure(), HasSubstr("script line 2: "));
        EXPECT_THAT(runner.failure(), HasSubstr(each.reason));
        // The script ends in quit, which would give 0, so a 1 shows that the failed tap ended the
        // run first.
        EXPECT_EQ(run.runtime.exitCode(), 1);
        EXPECT_EQ(run.scene.clicks(), 0);
    }
}

}  // namespace
}  // namespace tw::test
