#pragma once

namespace tw::game {

/// Lets templates name every component of level play: the level controller, the
/// aiming controller and its play area, the ball, the stand-in result flow, the
/// pieces, the scenery and the tutorial guide. Call after the physics and render
/// components; calling it again does nothing.
void RegisterPlayComponents();

}  // namespace tw::game
