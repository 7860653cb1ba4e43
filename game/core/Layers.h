#pragma once
#include <string_view>

namespace tw::game {

// The physics layers and tags the play code tells objects apart by. Level templates
// and the level tools write the same numbers and names.

/// Floors and walls.
inline constexpr int kDefaultLayer = 0;
/// The pieces of a level (dominoes, ball, pickups, bombs) and whatever knocks them.
inline constexpr int kPiecesLayer = 8;

/// The query mask that selects one layer.
constexpr int LayerMask(int layer) { return 1 << layer; }

/// The aiming ray meets floors, walls and pieces ...
inline constexpr int kAimMask = LayerMask(kDefaultLayer) | LayerMask(kPiecesLayer);
/// ... and the ray reflected off a wall meets floors and walls only.
inline constexpr int kReflectMask = LayerMask(kDefaultLayer);

/// The catch zone under a level: a ball in it has spent its shot.
inline constexpr std::string_view kFinishTag = "Finish";
/// A bomb's body, so a blast can set off the bombs in reach.
inline constexpr std::string_view kBombTag = "Bomb";

}  // namespace tw::game
