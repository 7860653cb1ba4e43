/*
 * Shared steps for screens that hand over to another window, plus their common button feedback.
 * OpenReturningToMenu closes what is open, opens the target and sets its close callback to open
 * the main menu.
 */
#include "game/screens/ScreenHandOver.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/progress/TUtility.h"
#include "game/sound/Common.h"
#include "game/ui/UIManager.h"

namespace tw::game {

namespace {
constexpr const char* kButtonSound = "Common:button";
constexpr int kButtonVibration = 1;
}  // namespace

bool IsWindowAuthored(EUIName name) { return Resources::Exists(TemplateNameOf(name), "json"); }

bool OpenReturningToMenu(EUIName name, const std::function<void(UIWindowBase&)>& openEvent) {
    UIManager* manager = UIManager::Instance;
    if (!manager) return false;
    // Checked before anything is closed, so a missing template leaves the player's current windows
    // open.
    if (!IsWindowAuthored(name)) {
        Log::Warning("Screens: the " + std::string(NameOf(name)) + " window is not part of this build yet");
        return false;
    }
    manager->CloseAllWindow();
    UIWindowBase* opened = manager->OpenWindow(name);
    if (!opened) return false;
    // Set before openEvent runs, so openEvent receives a window that already leads back to the
    // menu and may replace that callback.
    opened->OnCloseOpen = [] {
        if (UIManager::Instance) UIManager::Instance->OpenWindow(EUIName::MainMenu);
    };
    if (openEvent) openEvent(*opened);
    return true;
}

void PlayButtonFeedback() {
    Common::PlaySoundEffect(kButtonSound);
    TUtility::Vibrate(kButtonVibration);
}

}  // namespace tw::game
