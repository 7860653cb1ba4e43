#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsManager.h"
#include "game/play/SceneryRegistration.h"
#include "game/analytics/AdsTrackingSeam.h"
#include "game/progress/GameData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerSeams.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "game/ui/UIFloatingTips.h"
#include "engine/ui/Text.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game::test {

/// The start-up scene's application object with its AdsManager and the window root,
/// headless, over fakes in the bridge. The
/// player has reached level 5 and given both consents; the debug lines are kept.
class AdsTestScene : public ::testing::Test {
protected:
    tw::test::FreshGameState freshState;
    tw::test::FakeBridge bridge;
    tw::test::FakePlatform& platform = bridge.platform;
    PrefStore prefs = PrefStore::InMemory();
    Runtime runtime;
    InputSystem input;
    std::vector<std::string> debugLines;
    /// Warnings and errors, kept off the test output.
    std::vector<std::string> problems;

    AdsTestScene() {
        UIManagerSeams::ResetForTests();
        PlayerPrefs::Attach(&prefs);
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        static const bool registered = [] {
            RegisterRenderComponents();
            RegisterAudioComponents();
            RegisterUiComponents();
            RegisterSceneryComponents();
            RegisterWindowComponents();
            return true;
        }();
        (void)registered;
        Log::SetDiagnosticsEnabled(true);
        Log::SetSink([this](std::string_view level, std::string_view message) {
            (level == "debug" ? debugLines : problems).emplace_back(message);
        });
        runtime.AddSystem(input);
        GameData::SetLevelIndex(5);
        GameData::SetGDPR_ADS(true);
        GameData::SetGDPR_Analytics(true);

        GameObject& application = runtime.world().CreateObject("Application");
        application.AddComponent<AdsManager>();
        EXPECT_TRUE(CreateWindowRoot(runtime.world())) << (problems.empty() ? "" : problems.front());
        Frames(1);
    }
    ~AdsTestScene() override {
        Log::SetSink(nullptr);
        Log::SetDiagnosticsEnabled(false);
        Resources::UnloadAll();
        PlayerPrefs::Attach(nullptr);
        UIManagerSeams::ResetForTests();
    }

    /// The texts of the floating tips on screen, oldest first.
    static std::vector<std::string> TipsShown() {
        std::vector<std::string> texts;
        for (const auto& window : UIManager::Instance->List_Window) {
            if (auto* tip = dynamic_cast<UIFloatingTips*>(window.Get())) texts.push_back(tip->Label_Info->text());
        }
        return texts;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(1.0 / 60.0);
    }
    /// One frame that lasts `seconds` of real time.
    void Wait(double seconds) { runtime.Frame(seconds); }

    static const std::vector<AdsRecord>& Records() { return AdsTrackingSeam::LoggedRecords(); }
    static AdsRecord Record(std::string kind, int action, int origin, std::string failure = "") {
        return AdsRecord{std::move(kind), action, origin, std::move(failure), "wifi"};
    }
    int Calls(const std::string& call) const {
        int count = 0;
        for (const std::string& each : platform.calls) count += each == call ? 1 : 0;
        return count;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& each : debugLines) {
            if (each == line) return true;
        }
        return false;
    }
};

}  // namespace tw::game::test
