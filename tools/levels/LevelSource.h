#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace tw {
class PropertyReader;
}

namespace tw::levels {

// A level source is the designer's form of a level: floors, walls and pieces in
// ground-plane coordinates, with helpers that lay out many dominoes at once. The
// builder turns it into the plain template the game loads. Points are [x, z]: x
// across the screen, z up it; heights are y. Angles are degrees about the vertical,
// 0 towards +z, positive towards +x (clockwise seen from above), as aim angles are.

/// How many dominoes a helper lays: a count spread evenly from end to end, or a
/// spacing between neighbours (as many as fit from the start).
struct DominoCount {
    int count = 0;
    float spacing = 0.0f;

    void Read(const PropertyReader& properties);
};

/// A floor slab whose top face is at height `top`.
struct FloorSource {
    Vector2 at{0.0f};
    Vector2 size{6.0f, 18.0f};
    float top = 0.0f;
    /// How far the slab reaches below its top (a raised platform reaches the ground).
    float depth = 0.5f;
};

/// A straight wall from one point to another, standing on height `base`.
struct WallSource {
    Vector2 from{0.0f};
    Vector2 to{0.0f};
    float height = 1.0f;
    float thickness = 0.5f;
    float base = 0.0f;
};

/// One domino standing at a point, facing (falling towards) `facing`; `size` scales
/// it (a big first domino is easy to hit and knocks over the chain behind it).
struct SingleDomino {
    Vector2 at{0.0f};
    float facing = 0.0f;
    float size = 1.0f;
    float top = 0.0f;
};

/// A straight line of dominoes from one point to another, facing along the line.
struct DominoChain {
    Vector2 from{0.0f};
    Vector2 to{0.0f};
    DominoCount dominoes;
    float top = 0.0f;
};

/// Dominoes turned along a curve: a circular arc (centre, radius, start and end
/// angles) or a quadratic or cubic Bézier curve (three or four points).
struct DominoCurve {
    Vector2 centre{0.0f};
    float radius = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
    std::vector<Vector2> points;
    DominoCount dominoes;
    float top = 0.0f;

    bool IsArc() const { return points.empty(); }
};

/// Rows of dominoes one behind the other along `facing`, columns side by side, and
/// stacked layers, each layer standing on flat dominoes laid over the one below. A
/// pyramid's layers shrink by one and stand on the flat dominoes bridging neighbours.
struct DominoStructure {
    Vector2 at{0.0f};
    float facing = 0.0f;
    int rows = 1;
    int columns = 1;
    int layers = 1;
    bool pyramid = false;
    float spacing = 0.6f;
    float top = 0.0f;
};

/// A wall of dominoes side by side across `facing`, stacked in layers like bricks.
struct DominoWall {
    Vector2 at{0.0f};
    float facing = 0.0f;
    int columns = 4;
    int layers = 2;
    float top = 0.0f;
};

/// A block that counts as fallen when it moves fast, not when it tilts: it has to
/// drop off a ledge.
struct Crate {
    Vector2 at{0.0f};
    float top = 0.0f;
};

enum class PickupKind { Bomb, Diamond, Key };

struct Pickup {
    PickupKind kind = PickupKind::Diamond;
    Vector2 at{0.0f};
    float top = 0.0f;
};

using PieceSource = std::variant<SingleDomino, DominoChain, DominoCurve, DominoStructure, DominoWall, Crate, Pickup>;

struct LevelSource {
    /// The file read, for messages.
    std::string path;
    /// What the level is about, for designers; not built.
    std::string note;

    Color theme{1.0f, 0.3098f, 0.6078f, 1.0f};
    std::string background;
    /// Default to tints of the theme colour.
    std::optional<Color> floorColor;
    std::optional<Color> wallColor;
    /// Standing colour, halfway colour and fallen colour of the dominoes.
    std::vector<Color> dominoColors;
    float timeScale = 4.0f;
    float maxAngleSpeed = 10.0f;
    std::string winTitle;
    bool bonus = false;

    Vector2 ball{0.0f, -4.0f};
    /// Points of the tutorial guide's path; none for no guide.
    std::vector<Vector2> guide;
    /// The recorded shot that wins and one that loses.
    std::optional<double> winAngle;
    std::optional<double> missAngle;

    std::vector<FloorSource> floors;
    std::vector<WallSource> walls;
    std::vector<PieceSource> pieces;

    void Read(const PropertyReader& properties);
};

/// Reads a level source. Throws ResourceError "file:line:col: /pointer: message"
/// for bad JSON, an unknown key, a value of the wrong kind or an impossible layout.
std::shared_ptr<const LevelSource> ReadLevelSource(const std::string& path);

}  // namespace tw::levels
