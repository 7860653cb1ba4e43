#pragma once
#include <string>

namespace tw::test {

/// The recorded winning aim angle of level `number` (from 1), read from its source in
/// content/levels.
double RecordedWinAngle(int number);

/// Script lines that aim the ball at `degrees` through the real pointer path, as the
/// level tool pulls: a press just behind the ball, a drag away from it opposite to the
/// aim, long enough for the full aiming line, and the release.
std::string PointerShot(double degrees);

}  // namespace tw::test
