#pragma once
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "tools/levels/LevelSource.h"

namespace tw::levels {

// The domino piece's size: it falls across its thickness.
constexpr float kDominoWidth = 0.5f;
constexpr float kDominoHeight = 1.0f;
constexpr float kDominoThickness = 0.15f;

/// Where one domino goes: the centre of its box, the direction it faces (and falls
/// towards) as an angle about the vertical, and whether it lies flat on its face
/// with its long side along `facing`.
struct Placement {
    Vector3 position{0.0f};
    float facing = 0.0f;
    bool lying = false;
    /// Times the usual domino's width, height and thickness.
    Vector3 scale{1.0f};
};

/// Pairs of placements (indices, first < second) whose boxes overlap by more than a
/// hair: pieces laid inside one another push apart or rest interpenetrated. Boxes
/// that only touch, as stacked or bridging pieces do, are fine.
std::vector<std::pair<size_t, size_t>> FindOverlaps(std::span<const Placement> placements);

/// The ground-plane direction of an angle: (sin a, cos a) as [x, z].
Vector2 Heading(float degrees);
/// The angle of a ground-plane direction, in (-180, 180].
float AngleOf(Vector2 direction);

std::vector<Placement> LayDomino(const SingleDomino& domino);
std::vector<Placement> LayChain(const DominoChain& chain);
std::vector<Placement> LayCurve(const DominoCurve& curve);
std::vector<Placement> LayStructure(const DominoStructure& structure);
std::vector<Placement> LayWall(const DominoWall& wall);

/// Distances along a path of `length` at which a helper puts its dominoes.
std::vector<float> StationsAlong(float length, const DominoCount& dominoes);

}  // namespace tw::levels
