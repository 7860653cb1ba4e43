#pragma once

namespace tw::game {

/// Lets templates name the level pieces: DominoUnit, DominoGradient, the domino
/// authoring components, BombUnit, DiamondUnit and KeyUnit. Call once at start-up,
/// after the physics and render components; calling it again does nothing.
void RegisterPieceComponents();

}  // namespace tw::game
