#include "tools/levels/Arrangements.h"

#include <algorithm>
#include <cmath>

namespace tw::levels {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadians = kPi / 180.0f;
/// Centre to centre of neighbouring columns of a structure, with room to fall.
constexpr float kColumnGap = kDominoWidth + 0.2f;
/// Side by side in a wall, nearly touching.
constexpr float kWallGap = kDominoWidth + 0.02f;
/// One storey of a structure: a standing domino and the flat one on top of it.
constexpr float kStorey = kDominoHeight + kDominoThickness;

Vector3 OnGround(Vector2 point, float height) { return {point.x, height, point.y}; }

Vector2 BezierPoint(std::span<const Vector2> p, float t) {
    const float u = 1.0f - t;
    if (p.size() == 3) return u * u * p[0] + 2.0f * u * t * p[1] + t * t * p[2];
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

}  // namespace

Vector2 Heading(float degrees) { return {std::sin(degrees * kRadians), std::cos(degrees * kRadians)}; }

float AngleOf(Vector2 direction) { return std::atan2(direction.x, direction.y) / kRadians; }

std::vector<float> StationsAlong(float length, const DominoCount& dominoes) {
    std::vector<float> stations;
    if (dominoes.count >= 2) {
        for (int i = 0; i < dominoes.count; ++i) {
            stations.push_back(length * static_cast<float>(i) / static_cast<float>(dominoes.count - 1));
        }
    } else if (dominoes.spacing > 0.0f) {
        // A little slack so a length that is a whole number of spacings keeps its end.
        const int count = static_cast<int>(std::floor(length / dominoes.spacing + 1e-3f)) + 1;
        for (int i = 0; i < count; ++i) stations.push_back(dominoes.spacing * static_cast<float>(i));
    }
    return stations;
}

std::vector<Placement> LayDomino(const SingleDomino& domino) {
    return {{OnGround(domino.at, domino.top + domino.size * kDominoHeight / 2.0f), domino.facing, false,
             Vector3{domino.size}}};
}

std::vector<Placement> LayChain(const DominoChain& chain) {
    const Vector2 along = chain.to - chain.from;
    const float length = glm::length(along);
    const Vector2 direction = along / length;
    std::vector<Placement> placements;
    for (float s : StationsAlong(length, chain.dominoes)) {
        placements.push_back(
            {OnGround(chain.from + direction * s, chain.top + kDominoHeight / 2.0f), AngleOf(direction), false});
    }
    return placements;
}

std::vector<Placement> LayCurve(const DominoCurve& curve) {
    std::vector<Placement> placements;
    const float y = curve.top + kDominoHeight / 2.0f;
    if (curve.IsArc()) {
        const float sweep = curve.end - curve.start;
        const float turn = sweep > 0.0f ? 90.0f : -90.0f;
        for (float s : StationsAlong(std::abs(sweep) * kRadians * curve.radius, curve.dominoes)) {
            const float angle = curve.start + std::copysign(s / curve.radius / kRadians, sweep);
            placements.push_back({OnGround(curve.centre + curve.radius * Heading(angle), y), angle + turn, false});
        }
        return placements;
    }
    // Walk the curve finely, then put dominoes at even distances along it.
    constexpr int kSamples = 512;
    std::vector<Vector2> samples;
    std::vector<float> distance{0.0f};
    for (int i = 0; i <= kSamples; ++i) {
        samples.push_back(BezierPoint(curve.points, static_cast<float>(i) / kSamples));
        if (i > 0) distance.push_back(distance.back() + glm::length(samples[i] - samples[i - 1]));
    }
    size_t segment = 1;
    for (float s : StationsAlong(distance.back(), curve.dominoes)) {
        while (segment < kSamples && distance[segment] < s) ++segment;
        const float span = distance[segment] - distance[segment - 1];
        const float t = span > 0.0f ? std::clamp((s - distance[segment - 1]) / span, 0.0f, 1.0f) : 0.0f;
        const Vector2 point = samples[segment - 1] + t * (samples[segment] - samples[segment - 1]);
        placements.push_back({OnGround(point, y), AngleOf(samples[segment] - samples[segment - 1]), false});
    }
    return placements;
}

std::vector<Placement> LayStructure(const DominoStructure& structure) {
    const Vector2 along = Heading(structure.facing);
    const Vector2 across = Heading(structure.facing + 90.0f);
    std::vector<Placement> placements;
    for (int layer = 0; layer < structure.layers; ++layer) {
        const int rows = structure.pyramid ? structure.rows - layer : structure.rows;
        // A pyramid's layer sits between the dominoes below it.
        const float shift = structure.pyramid ? 0.5f * static_cast<float>(layer) : 0.0f;
        const float base = structure.top + kStorey * static_cast<float>(layer);
        for (int column = 0; column < structure.columns; ++column) {
            const float side =
                (static_cast<float>(column) - 0.5f * static_cast<float>(structure.columns - 1)) * kColumnGap;
            for (int row = 0; row < rows; ++row) {
                const Vector2 point =
                    structure.at + along * (structure.spacing * (static_cast<float>(row) + shift)) + across * side;
                if (layer > 0) {
                    // Flat dominoes in a row are cut just short of the spacing so they
                    // meet end to end instead of passing through each other.
                    const float length = std::min(kDominoHeight, structure.spacing - 0.02f);
                    placements.push_back({OnGround(point, base - kDominoThickness / 2.0f), structure.facing, true,
                                          Vector3{1.0f, length / kDominoHeight, 1.0f}});
                }
                placements.push_back({OnGround(point, base + kDominoHeight / 2.0f), structure.facing, false});
            }
        }
    }
    return placements;
}

std::vector<Placement> LayWall(const DominoWall& wall) {
    const Vector2 across = Heading(wall.facing + 90.0f);
    std::vector<Placement> placements;
    for (int layer = 0; layer < wall.layers; ++layer) {
        // Every other layer is shifted by half a domino and one shorter, like bricks.
        const bool offset = layer % 2 == 1;
        const int columns = offset ? std::max(1, wall.columns - 1) : wall.columns;
        const float y = wall.top + kDominoHeight * (static_cast<float>(layer) + 0.5f);
        for (int column = 0; column < columns; ++column) {
            const float side = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * kWallGap;
            placements.push_back({OnGround(wall.at + across * side, y), wall.facing, false});
        }
    }
    return placements;
}

}  // namespace tw::levels

namespace tw::levels {

namespace {

/// A placement's box: centre, half sizes across, up and along its facing, and the
/// ground-plane axes across and along.
struct Box {
    Vector3 centre;
    Vector3 half;
    Vector2 across;
    Vector2 along;
};

Box BoxOf(const Placement& placement) {
    const Vector3 size = Vector3{kDominoWidth, kDominoHeight, kDominoThickness} * placement.scale;
    // Laid flat, the domino's height lies along its facing and its thickness stands up.
    const Vector3 half = placement.lying ? Vector3{size.x, size.z, size.y} / 2.0f : size / 2.0f;
    return {placement.position, half, Heading(placement.facing + 90.0f), Heading(placement.facing)};
}

/// How far the boxes' shadows on `axis` overlap (negative: a gap).
float OverlapOn(const Box& a, const Box& b, Vector2 axis) {
    const auto reach = [axis](const Box& box) {
        return box.half.x * std::abs(glm::dot(box.across, axis)) + box.half.z * std::abs(glm::dot(box.along, axis));
    };
    const Vector2 between{b.centre.x - a.centre.x, b.centre.z - a.centre.z};
    return reach(a) + reach(b) - std::abs(glm::dot(between, axis));
}

}  // namespace

std::vector<std::pair<size_t, size_t>> FindOverlaps(std::span<const Placement> placements) {
    constexpr float kHair = 0.005f;
    std::vector<Box> boxes;
    for (const Placement& placement : placements) boxes.push_back(BoxOf(placement));
    std::vector<std::pair<size_t, size_t>> overlaps;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.half.y + b.half.y - std::abs(a.centre.y - b.centre.y) <= kHair) continue;
            bool apart = false;
            for (Vector2 axis : {a.across, a.along, b.across, b.along}) apart = apart || OverlapOn(a, b, axis) <= kHair;
            if (!apart) overlaps.emplace_back(i, j);
        }
    }
    return overlaps;
}

}  // namespace tw::levels
