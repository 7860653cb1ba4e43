#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/analytics/TrackingSeam.h"
#include "game/app/GameScenes.h"
#include "game/play/BallController.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/screens/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessGameScene.h"

namespace tw::game::test {

/// The game as it starts, headless: the start-up scene with the window root, the
/// loading screen, then the game scene with its level under the main menu. The
/// menu and result windows are the tests' stand-ins (tests/unit/screens/data/UI);
/// the rest is shipped.
class PanelTestScene : public tw::test::HeadlessGameScene {
protected:
    Runtime runtime;
    PhysicsWorld physics{runtime};
    InputSystem input;

    PanelTestScene() : HeadlessGameScene(tw::test::SceneResources::TestDataOverShipped) {
        TrackingSeam::ClearLoggedRecords();
        Screen::SetSize(540, 960);
        Random::Seed(5);
        GameManager::SetSoundPlayer([](std::string_view) {});
        GameData::SetGDPR_ADS(true);
        GameData::SetGDPR_Analytics(true);
        runtime.AddSystem(input);
        RegisterGameScenes(runtime);
    }
    ~PanelTestScene() override {
        GameManager::SetSoundPlayer(nullptr);
        Time::SetTimeScale(1.0f);
        runtime.RemoveSystem(input);
        TrackingSeam::ClearLoggedRecords();
    }
    Runtime& SceneRuntime() override { return runtime; }

    /// Runs the start-up until the main menu shows over a playable level.
    void StartGame() {
        // Today's login award is taken, so the menu stays rather than handing over to
        // the daily login from level index 5 on; an earlier start today counted the login.
        GameData::SetLogin();
        GameData::SetLoginAwardGet(true);
        runtime.scenes().LoadSceneNow(kStartupSceneIndex);
        ASSERT_TRUE(FramesUntil(1200, [this] {
            return UIManager::Instance && UIManager::Instance->GetOpenWindow(EUIName::MainMenu) &&
                   BallController::Instance && BallController::Instance->isActiveAndEnabled();
        })) << (problems.empty() ? "" : problems.front());
    }
    /// The first touch on the play area, as the finger gives it, and its release.
    void Touch() {
        input.QueuePointer(PointerAction::Press, {270.0f, 300.0f});
        Frames(1);
        input.QueuePointer(PointerAction::Release, {270.0f, 300.0f});
        Frames(1);
    }
    /// Starts the game, or goes back to its menu, and touches the play area: the
    /// in-game panel is open. `onMenu` runs once the menu has had its first run (and
    /// so made its hand-overs), before the touch.
    UIGamePlay& OpenPanel(const std::function<void()>& onMenu = {}) {
        if (UIManager::Instance) {
            UIManager::Instance->CloseAllWindow();
            UIManager::Instance->OpenWindow(EUIName::MainMenu);
            Frames(1);
        } else {
            StartGame();
        }
        if (onMenu) onMenu();
        Touch();
        UIGamePlay* panel = UIManager::Instance->GetOpenWindow<UIGamePlay>(EUIName::GamePlay);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (const auto& window : UIManager::Instance->List_Window) names.push_back(window->gameObject().name());
        return names;
    }

public:
    /// The records handed to the tracking seam under `name`, values only.
    static std::vector<std::vector<std::string>> Tracked(std::string_view name) {
        std::vector<std::vector<std::string>> found;
        for (const TrackingRecord& record : TrackingSeam::LoggedRecords()) {
            if (record.eventName == name) found.push_back(record.values);
        }
        return found;
    }
};

}  // namespace tw::game::test
