#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/app/GameScenes.h"
#include "game/app/MessageTemplate.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerSeams.h"
#include "tests/support/HeadlessGameScene.h"

namespace tw::game::test {

/// The game's real start-up, headless and in process, on the shipped assets: the
/// start-up scene's application object, the loading screen, then the game scene.
/// Start can run more than once on the same saved data, as later starts of the game.
class StartupScene : public tw::test::HeadlessGameScene {
protected:
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<InputSystem> input;

    StartupScene() {
        MessageTemplate::ResetForTests();
        Screen::SetSize(540, 960);
        GameManager::SetSoundPlayer([](std::string_view) {});
    }
    ~StartupScene() override {
        Stop();
        WallClock::UseSystemClock();
        MessageTemplate::ResetForTests();
    }
    Runtime& SceneRuntime() override { return *runtime; }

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

    int CallsNamed(std::string_view name) const {
        int count = 0;
        for (const std::string& call : platform.calls) count += call.rfind(std::string(name) + "(", 0) == 0 ? 1 : 0;
        return count;
    }
};

}  // namespace tw::game::test
