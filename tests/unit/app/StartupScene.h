#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/app/GameScenes.h"
#include "game/app/MessageTemplate.h"
#include "game/play/GameManager.h"
#include "game/play/SceneryRegistration.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerSeams.h"
#include "game/ui/WindowRegistration.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game::test {

/// The game's real start-up, headless and in process, on the shipped assets: the
/// start-up scene's application object, the loading screen, then the game scene.
/// Start can run more than once on the same saved data, as later starts of the game.
class StartupScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    tw::test::FreshGameState freshState;
    tw::test::FakeBridge bridge;
    tw::test::FakePlatform& platform = bridge.platform;
    PrefStore prefs = PrefStore::InMemory();
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<InputSystem> input;
    /// Warnings and errors, kept off the test output.
    std::vector<std::string> problems;

    StartupScene() {
        UIManagerSeams::ResetForTests();
        MessageTemplate::ResetForTests();
        PlayerPrefs::Attach(&prefs);
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        static const bool registered = [] {
            RegisterPhysicsComponents();
            RegisterRenderComponents();
            RegisterAudioComponents();
            RegisterUiComponents();
            RegisterSceneryComponents();
            RegisterWindowComponents();
            return true;
        }();
        (void)registered;
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level != "debug") problems.emplace_back(message);
        });
        Screen::SetSize(540, 960);
        GameManager::SetSoundPlayer([](std::string_view) {});
    }
    ~StartupScene() override {
        Stop();
        WallClock::UseSystemClock();
        Log::SetSink(nullptr);
        Resources::UnloadAll();
        PlayerPrefs::Attach(nullptr);
        UIManagerSeams::ResetForTests();
        MessageTemplate::ResetForTests();
    }

    /// A start of the game: a fresh runtime on the same saved data, scene 0 loaded.
    void Start(std::string_view languageOption = "en") {
        Stop();
        runtime = std::make_unique<Runtime>();
        physics = std::make_unique<PhysicsWorld>(*runtime);
        input = std::make_unique<InputSystem>();
        runtime->AddSystem(*input);
        RegisterGameScenes(*runtime, languageOption);
        runtime->scenes().LoadSceneNow(kStartupSceneIndex);
    }
    /// The game ends: every object goes with its runtime.
    void Stop() {
        if (!runtime) return;
        Time::SetTimeScale(1.0f);
        runtime->RemoveSystem(*input);
        input.reset();
        physics.reset();
        runtime.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Frame(kFrame);
    }
    /// Frames until `done` holds, at most `limit`; the number run, or -1.
    int FramesUntil(int limit, const std::function<bool()>& done) {
        for (int i = 1; i <= limit; ++i) {
            runtime->Frame(kFrame);
            if (done()) return i;
        }
        return -1;
    }
    int CallsNamed(std::string_view name) const {
        int count = 0;
        for (const std::string& call : platform.calls) count += call.rfind(std::string(name) + "(", 0) == 0 ? 1 : 0;
        return count;
    }
};

}  // namespace tw::game::test
