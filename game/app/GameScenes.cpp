#include "game/app/GameScenes.h"

#include "engine/core/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/app/StartupLoader.h"
#include "game/localization/LocalizationRegistration.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/SkinManager.h"
#include "game/progress/ThemeManager.h"
#include "game/sound/QXSound2D.h"
#include "game/ui/WindowRoot.h"

namespace tw::game {

void RegisterGameScenes(Runtime& runtime) {
    // Level templates name the play components.
    RegisterPlayComponents();
    // Window templates name the localization components.
    RegisterLocalizationComponents();
    runtime.scenes().Register(kStartupSceneIndex, "Startup", [](World& world) {
        GameObject& application = world.CreateObject("Application");
        world.DontDestroyOnLoad(application);
        application.AddComponent<QXSound2D>();
        application.AddComponent<AdsManager>();
        // The window root's loading screen moves on to the game scene; without a root
        // the start-up loader does.
        if (!CreateWindowRoot(world)) application.AddComponent<StartupLoader>();
        application.AddComponent<LevelDataManager>();
        application.AddComponent<SkinManager>();
        application.AddComponent<ThemeManager>();
    });
    runtime.scenes().Register(kGameSceneIndex, "Game", [](World& world) { BuildPlayScene(world); });
}

}  // namespace tw::game
