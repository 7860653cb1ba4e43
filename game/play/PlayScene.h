#pragma once

namespace tw {
class World;
}

namespace tw::game {

/// Fills the game scene: the main camera behind and above the ball, the sunlight,
/// the level controller with the aiming line and drag graphics, the aiming
/// controller on the play area, the tutorial guide and the result flow. The levels
/// themselves come from their templates once the controller first runs.
void BuildPlayScene(World& world);

}  // namespace tw::game
