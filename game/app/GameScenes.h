#pragma once

namespace tw {
class Runtime;
}

namespace tw::game {

inline constexpr int kStartupSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

/// Registers the start-up scene (the persistent application object) and the game scene.
void RegisterGameScenes(Runtime& runtime);

}  // namespace tw::game
