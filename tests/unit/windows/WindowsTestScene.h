/*
 * Gives window tests a fixture that builds a headless runtime, registers the component types and
 * points process-wide state (prefs, resource roots, log sink) at itself, then detaches it when the
 * test ends. A test calls Root() to get the window root, moves time on with Frames() and reads the
 * outcome through OpenNames(), Logged() and the two message vectors. TestWindow and TestButton are
 * the components templates can name: the button carries a handler name, the window turns that name
 * into a function, and Click() runs whatever was bound.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/HandlerSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/play/SceneryRegistration.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerSeams.h"
#include "game/ui/WindowHandlers.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game::test {

/// A window class of the tests, with one operation its templates may name.
class TestWindow : public UIWindowBase {
    TW_COMPONENT(TestWindow)

public:
    int okPresses = 0;
    void ButtonEvent_OK() { ++okPresses; }

    static constexpr WindowHandler<TestWindow> kHandlers[] = {{"ButtonEvent_OK", &TestWindow::ButtonEvent_OK}};
    std::function<void()> FindHandler(std::string_view name) override {
        return FindWindowHandler(*this, kHandlers, name);
    }
};

/// A widget that names a window operation, as a button does.
class TestButton : public Component, public HandlerSource {
    TW_COMPONENT(TestButton)

public:
    std::string onClick;
    std::function<void()> bound;

    // Hands the visitor each key with a member pointer. `bound` is left out because BindHandler
    // sets it at run time.
    template <class Field>
    static void ListFields(Field& field) {
        field("onClick", &TestButton::onClick);
    }
    const std::string& HandlerName() const override { return onClick; }
    void BindHandler(std::function<void()> handler) override { bound = std::move(handler); }
    void Click() const {
        // Calling an empty std::function throws, so a click before BindHandler does nothing.
        if (bound) bound();
    }
};

/// A headless runtime with the real window root over the tests' window templates
/// (found first) and the shipped assets; errors are kept rather than printed.
class WindowsTestScene : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the fresh state, the bridge and
    // the prefs exist before the runtime and outlive it.
    tw::test::FreshGameState freshState;
    tw::test::FakeBridge bridge;
    PrefStore prefs = PrefStore::InMemory();
    Runtime runtime;
    std::vector<std::string> errors;
    std::vector<std::string> diagnostics;

    WindowsTestScene() {
        UIManagerSeams::ResetForTests();
        PlayerPrefs::Attach(&prefs);
        Resources::SetRoot(TW_TEST_DATA_DIR);
        Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR});
        // The static's initialiser runs once per process, although the test framework builds a new
        // fixture for each test.
        static const bool registered = [] {
            RegisterRenderComponents();
            RegisterAudioComponents();
            RegisterUiComponents();
            RegisterSceneryComponents();
            RegisterWindowComponents();
            ComponentRegistry::Register<TestWindow>();
            ComponentRegistry::Register<TestButton>();
            return true;
        }();
        (void)registered;
        Log::SetDiagnosticsEnabled(true);
        // Every level other than "error" lands in `diagnostics`, so Logged() does not see errors.
        Log::SetSink([this](std::string_view level, std::string_view message) {
            (level == "error" ? errors : diagnostics).emplace_back(message);
        });
        runtime.scenes().Register(0, "Startup", [](World&) {});
        runtime.scenes().Register(1, "Game", [](World&) {});
    }
    ~WindowsTestScene() override {
        // The sink captures `this`; it goes first, before the message vectors are destroyed.
        Log::SetSink(nullptr);
        Time::SetTimeScale(1.0f);
        Resources::SetFallbackRoots({});
        Resources::UnloadAll();
        PlayerPrefs::Attach(nullptr);
        UIManagerSeams::ResetForTests();
    }

    /// The window root as start-up makes it.
    UIManager& Root() {
        if (!UIManager::Instance) {
            EXPECT_TRUE(CreateWindowRoot(runtime.world()));
        }
        return *UIManager::Instance;
    }
    // The default step is a sixtieth of a second, so Frames(30) advances half a second.
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) runtime.Frame(seconds);
    }
    /// The names of the open windows, oldest first.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        // Reads the root without creating it, so Root() must have run first.
        for (const auto& window : UIManager::Instance->List_Window) names.push_back(window->gameObject().name());
        return names;
    }
    int Logged(const std::string& line) const {
        int count = 0;
        // Only a whole, exact line counts, not a part of one.
        for (const std::string& each : diagnostics) count += each == line ? 1 : 0;
        return count;
    }
};

}  // namespace tw::game::test
