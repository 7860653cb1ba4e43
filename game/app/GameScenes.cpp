#include "game/app/GameScenes.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/analytics/SocialEventHelper.h"
#include "game/app/ApplicationScene.h"
#include "game/localization/LocalizationRegistration.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"

namespace tw::game {

void RegisterGameScenes(Runtime& runtime, std::string_view languageOption) {
    // Level templates name the play components.
    RegisterPlayComponents();
    // Window templates name the localization components.
    RegisterLocalizationComponents();
    // The application object brings everything up; its window root's loading screen
    // moves on to the game scene.
    runtime.scenes().Register(kStartupSceneIndex, "Startup", [option = std::string(languageOption)](World& world) {
        GameObject& application = world.CreateObject("Application");
        application.AddComponent<ApplicationScene>(option);
        // The social-network service starts from a component of the first scene.
        application.AddComponent<SocialEventHelper>();
    });
    runtime.scenes().Register(kGameSceneIndex, "Game", [](World& world) { BuildPlayScene(world); });
}

}  // namespace tw::game
