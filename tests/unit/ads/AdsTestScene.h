#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AdsTrackingSeam.h"
#include "game/progress/GameData.h"
#include "game/ui/UIFloatingTips.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRoot.h"
#include "tests/support/HeadlessGameScene.h"

namespace tw::game::test {

/// The start-up scene's application object with its AdsManager and the window root,
/// headless, over fakes in the bridge. The
/// player has reached level 5 and given both consents; the debug lines are kept.
class AdsTestScene : public tw::test::HeadlessGameScene {
protected:
    Runtime runtime;
    InputSystem input;

    AdsTestScene() {
        Log::SetDiagnosticsEnabled(true);
        runtime.AddSystem(input);
        GameData::SetLevelIndex(5);
        GameData::SetGDPR_ADS(true);
        GameData::SetGDPR_Analytics(true);

        GameObject& application = runtime.world().CreateObject("Application");
        application.AddComponent<AdsManager>();
        EXPECT_TRUE(CreateWindowRoot(runtime.world())) << (problems.empty() ? "" : problems.front());
        Frames(1);
    }
    ~AdsTestScene() override { Log::SetDiagnosticsEnabled(false); }
    Runtime& SceneRuntime() override { return runtime; }

    /// The texts of the floating tips on screen, oldest first.
    static std::vector<std::string> TipsShown() {
        std::vector<std::string> texts;
        for (const auto& window : UIManager::Instance->List_Window) {
            if (auto* tip = dynamic_cast<UIFloatingTips*>(window.Get())) texts.push_back(tip->Label_Info->text());
        }
        return texts;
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
