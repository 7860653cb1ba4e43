#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/play/SceneryRegistration.h"
#include "game/ui/UIManagerSeams.h"
#include "game/ui/WindowRegistration.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::test {

/// Where a scene's resources come from: the shipped assets alone, or the test
/// folder's data (its stand-ins) with the shipped assets behind it.
enum class SceneResources { Shipped, TestDataOverShipped };

/// What every headless game scene of the tests holds: a fresh game state over the
/// fake bridge, preferences in memory, the resource roots, the engine's and the
/// game's common components registered, and warnings and errors kept in `problems`
/// off the test output. The runtime is the deriving scene's own, named by
/// SceneRuntime(), so that a scene can make a new one for each start of the game.
class HeadlessGameScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    FreshGameState freshState;
    FakeBridge bridge;
    FakePlatform& platform = bridge.platform;
    PrefStore prefs = PrefStore::InMemory();
    /// Warnings and errors, kept off the test output.
    std::vector<std::string> problems;
    /// Debug lines, which come only while diagnostics are on.
    std::vector<std::string> debugLines;

    explicit HeadlessGameScene(SceneResources resources = SceneResources::Shipped) {
        game::UIManagerSeams::ResetForTests();
        PlayerPrefs::Attach(&prefs);
        if (resources == SceneResources::Shipped) {
            Resources::SetRoot(TW_TEST_ASSETS_DIR);
        } else {
            Resources::SetRoot(TW_TEST_DATA_DIR);
            Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR});
        }
        static const bool registered = [] {
            RegisterPhysicsComponents();
            RegisterRenderComponents();
            RegisterAudioComponents();
            RegisterUiComponents();
            game::RegisterSceneryComponents();
            game::RegisterWindowComponents();
            return true;
        }();
        (void)registered;
        Log::SetSink([this](std::string_view level, std::string_view message) {
            (level == "debug" ? debugLines : problems).emplace_back(message);
        });
    }
    ~HeadlessGameScene() override {
        Log::SetSink(nullptr);
        Resources::SetFallbackRoots({});
        Resources::UnloadAll();
        PlayerPrefs::Attach(nullptr);
        game::UIManagerSeams::ResetForTests();
    }

    /// The runtime the frames run on.
    virtual Runtime& SceneRuntime() = 0;

    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) SceneRuntime().Frame(seconds);
    }
    /// Frames until `done` holds (checked after each), at most `limit`: the number
    /// run, or 0 when it never held.
    int FramesUntil(int limit, const std::function<bool()>& done) {
        for (int i = 1; i <= limit; ++i) {
            SceneRuntime().Frame(kFrame);
            if (done()) return i;
        }
        return 0;
    }
};

}  // namespace tw::test
