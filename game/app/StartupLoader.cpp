/*
 * Requests the game scene, index 1, as soon as Start runs.
 */
#include "game/app/StartupLoader.h"

#include "engine/core/Runtime.h"
#include "game/app/GameScenes.h"

namespace tw::game {

void StartupLoader::Start() { runtime().scenes().LoadScene(kGameSceneIndex); }

}  // namespace tw::game
