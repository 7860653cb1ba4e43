#pragma once
#include <string>

namespace tw::test {

/// Frames for the loading screen, the menu and the level's glide before a touch.
inline constexpr int kFramesBeforeTouch = 90;
/// Frames after the release: the first ten levels are told within ten seconds, and
/// the result screen's continue button shows 3 s after a win.
inline constexpr int kFramesForResult = 900;

/// Script lines that wait for level `number` (from 1), win it with its recorded shot
/// and wait for the result screen.
std::string PlayLevelScript(int number);

/// Script lines that win levels 1 to `levels` in a row from the menu and quit: the
/// fourth result's rating request is answered "later", and the ninth win's key chest
/// is spent before the menu.
std::string FirstLevelsScript(int levels);

}  // namespace tw::test
