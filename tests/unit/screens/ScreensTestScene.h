#pragma once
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
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/play/SceneryRegistration.h"
#include "game/progress/SkinManager.h"
#include "game/progress/ThemeManager.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerSeams.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"
#include "tests/support/WidgetTap.h"

namespace tw::game::test {

/// A headless runtime with the start-up object's skin and theme managers and the real
/// window root over the shipped templates. Screens that are not built yet have no
/// template unless a test asks for the stand-ins of tests/unit/screens/data.
class ScreensTestScene : public ::testing::Test {
protected:
    tw::test::FreshGameState freshState;
    tw::test::FakeBridge bridge;
    PrefStore prefs = PrefStore::InMemory();
    Runtime runtime;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool showLogo = UIMainMenu::IsShowLogo;

    ScreensTestScene() {
        UIManagerSeams::ResetForTests();
        PlayerPrefs::Attach(&prefs);
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        static const bool registered = [] {
            RegisterRenderComponents();
            RegisterAudioComponents();
            RegisterUiComponents();
            RegisterSceneryComponents();
            RegisterWindowComponents();
            // The result screen's class stands behind the stand-in result window.
            ComponentRegistry::Register<UIGameOver>();
            return true;
        }();
        (void)registered;
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level == "error") errors.emplace_back(message);
            if (level == "warning") warnings.emplace_back(message);
        });
        UIMainMenu::IsShowLogo = true;
    }
    ~ScreensTestScene() override {
        Log::SetSink(nullptr);
        Time::SetTimeScale(1.0f);
        Resources::SetFallbackRoots({});
        Resources::UnloadAll();
        PlayerPrefs::Attach(nullptr);
        UIManagerSeams::ResetForTests();
        UIMainMenu::IsShowLogo = showLogo;
    }

    /// The templates of the windows other screens will bring, found before the shipped ones.
    void UseStandInWindows() {
        Resources::SetRoot(TW_TEST_DATA_DIR);
        Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR});
    }
    /// The start-up object and the window root, as start-up makes them.
    UIManager& Start() {
        if (!UIManager::Instance) {
            GameObject& application = runtime.world().CreateObject("Application");
            application.AddComponent<SkinManager>();
            application.AddComponent<ThemeManager>();
            EXPECT_TRUE(CreateWindowRoot(runtime.world()));
        }
        return *UIManager::Instance;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(1.0 / 60.0);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// The names of the open windows, oldest first.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (const auto& window : UIManager::Instance->List_Window)
            if (window) names.push_back(window->gameObject().name());
        return names;
    }
    /// Closes every window without the windows they lead back to.
    void CloseEverything() {
        for (const auto& window : UIManager::Instance->List_Window)
            if (window) window->OnCloseOpen = nullptr;
        UIManager::Instance->CloseAllWindow();
        Frames(1);
    }
    /// Opens the menu and lets it run its first frame.
    UIMainMenu* OpenMenu() {
        UIMainMenu* menu = Start().OpenWindow<UIMainMenu>(EUIName::MainMenu);
        Frames(1);
        return menu;
    }
    /// A press and release where a player would touch the middle of `object`'s widget.
    void TapOn(const GameObject& object) { tw::test::TapMiddleOf(runtime.world(), object); }
    bool Warned(const std::string& part) const {
        for (const std::string& line : warnings)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

/// Whether `component`'s object is active itself.
inline bool Shown(const Component* component) { return component && component->gameObject().activeSelf(); }

}  // namespace tw::game::test
