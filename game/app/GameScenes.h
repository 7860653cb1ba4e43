#pragma once
#include <string_view>

namespace tw {
class Runtime;
}

namespace tw::game {

inline constexpr int kStartupSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

/// Registers the start-up scene (the one persistent application object) and the game
/// scene. `languageOption` is the command line's --language ("en", "zh", or empty for
/// the desktop's own), which start-up turns into the game's language.
void RegisterGameScenes(Runtime& runtime, std::string_view languageOption = {});

}  // namespace tw::game
