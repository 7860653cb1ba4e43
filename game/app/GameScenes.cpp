#include "game/app/GameScenes.h"

#include "engine/core/Runtime.h"
#include "game/app/StartupLoader.h"

namespace tw::game {

void RegisterGameScenes(Runtime& runtime) {
    runtime.scenes().Register(kStartupSceneIndex, "Startup", [](World& world) {
        GameObject& application = world.CreateObject("Application");
        world.DontDestroyOnLoad(application);
        application.AddComponent<StartupLoader>();
    });
    runtime.scenes().Register(kGameSceneIndex, "Game", [](World& world) {
        world.CreateObject("Main Camera").SetTag("MainCamera");
        world.CreateObject("Levels");
    });
}

}  // namespace tw::game
