/*
 * Checks how dominoes are laid out as chains, curves, stacked structures and walls, then runs the
 * overlap finder over the output of those same functions. Each test fills in a description, turns
 * it into a list of placements and measures the gaps, facings and heights in it. Several checks
 * depend on the order of that list: a chain or curve runs from its first domino to its last, and a
 * wall or pyramid is listed from the bottom layer up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/levels/Arrangements.h"

namespace tw::levels {
namespace {

// Height is ignored and the distance is the straight chord, not the way along a curve. That keeps
// it usable for neighbours on a bend as long as the tolerance allows for the difference.
float Gap(const Placement& a, const Placement& b) {
    return glm::length(Vector2{b.position.x - a.position.x, b.position.z - a.position.z});
}

int Lying(const std::vector<Placement>& placements) {
    int lying = 0;
    for (const Placement& placement : placements) lying += placement.lying ? 1 : 0;
    return lying;
}

TEST(Arrangements, StationsSpreadACountOrStepASpacing) {
    struct Case {
        float length;
        DominoCount dominoes;
        std::vector<float> stations;
    };
    // A count puts dominoes on both ends, so 4 over 3.0 stand 1.0 apart. With a count of 0 the
    // spacing rules and what is left over stays empty: 3.1 still ends at 3.0, and 0.5 holds only
    // the domino at 0. As a float 0.6 is slightly more than 0.6, so 3.0 / 0.6 is really a hair
    // under 5, and rounding down carelessly would lose the last station.
    const Case cases[] = {
        {3.0f, {4, 0.0f}, {0.0f, 1.0f, 2.0f, 3.0f}},
        {3.0f, {0, 0.6f}, {0.0f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f}},  // a whole number of spacings keeps its end
        {3.1f, {0, 0.6f}, {0.0f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f}},
        {0.5f, {0, 0.6f}, {0.0f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> stations = StationsAlong(c.length, c.dominoes);
        ASSERT_EQ(stations.size(), c.stations.size()) << c.length << " / " << c.dominoes.spacing;
        for (size_t i = 0; i < stations.size(); ++i) EXPECT_NEAR(stations[i], c.stations[i], 1e-4f);
    }
}

TEST(Arrangements, AChainStandsOnItsFloorFacingAlongItself) {
    DominoChain chain;
    chain.from = {1.0f, 0.0f};
    chain.to = {-2.0f, 0.0f};
    chain.dominoes.count = 4;
    chain.top = 0.5f;
    const std::vector<Placement> placements = LayChain(chain);
    ASSERT_EQ(placements.size(), 4u);
    for (const Placement& placement : placements) {
        EXPECT_FLOAT_EQ(placement.position.y, 1.0f) << "half a domino above a floor at 0.5";
        // A facing of 0 points along +z and 90 along +x, so a run from x = 1 to x = -2 faces -90.
        EXPECT_NEAR(placement.facing, -90.0f, 1e-4f) << "falls towards -x, along the chain";
    }
    EXPECT_FLOAT_EQ(placements.back().position.x, -2.0f);
}

TEST(Arrangements, AnArcTurnsEachDominoAlongTheCurveAtEvenSpacing) {
    DominoCurve arc;
    arc.centre = {0.0f, 0.0f};
    arc.radius = 2.0f;
    arc.start = -90.0f;  // at (-2, 0), heading up the screen
    arc.end = 90.0f;     // clockwise over the top to (2, 0)
    arc.dominoes.spacing = 0.6f;
    const std::vector<Placement> placements = LayCurve(arc);
    // Half a circle of radius 2 is about 6.28 long. Divided by 0.6 that is 10.47, so 10 whole gaps
    // and 11 dominoes, the last one a little short of the arc's end.
    ASSERT_EQ(placements.size(), static_cast<size_t>(std::floor(3.14159f * 2.0f / 0.6f)) + 1);
    EXPECT_NEAR(placements.front().position.x, -2.0f, 1e-4f);
    EXPECT_NEAR(placements.front().facing, 0.0f, 1e-3f);
    for (size_t i = 1; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        EXPECT_NEAR(glm::length(Vector2{p.position.x, p.position.z}), 2.0f, 1e-4f);
        // The spacing is measured along the arc but the gap along the chord: 0.6 on a radius of 2
        // gives 4 * sin(0.15) = 0.598, hence the wider tolerance.
        EXPECT_NEAR(Gap(placements[i - 1], p), 0.6f, 0.01f) << i;
        // Tangent to the circle: the facing is at right angles to the radius.
        const Vector2 radial = glm::normalize(Vector2{p.position.x, p.position.z});
        EXPECT_NEAR(glm::dot(radial, Heading(p.facing)), 0.0f, 1e-3f) << i;
    }
}

TEST(Arrangements, ABezierCurveIsWalkedAtEvenDistances) {
    DominoCurve curve;
    // Equal steps of the curve's parameter would not do here. As a cubic, this curve is passed at
    // speed 9 at its ends but only about 6.4 in the middle, so the gaps would differ far beyond
    // the 0.02 allowed below.
    curve.points = {{0.0f, 0.0f}, {0.0f, 3.0f}, {3.0f, 3.0f}, {3.0f, 6.0f}};
    curve.dominoes.spacing = 0.5f;
    const std::vector<Placement> placements = LayCurve(curve);
    // The straight line between the end points is already 6.7 long, enough for 14 dominoes, so a
    // shorter list means the curve was cut off.
    ASSERT_GT(placements.size(), 10u);
    EXPECT_NEAR(placements.front().facing, 0.0f, 0.5f) << "leaves the first point towards the second";
    for (size_t i = 1; i < placements.size(); ++i) EXPECT_NEAR(Gap(placements[i - 1], placements[i]), 0.5f, 0.02f);
}

TEST(Arrangements, StructuresStackLayersOnFlatDominoes) {
    struct Case {
        DominoStructure structure;
        size_t standing;
        int lying;
    };
    DominoStructure grid;
    grid.rows = 3;
    grid.columns = 2;
    DominoStructure towers = grid;
    towers.layers = 2;
    DominoStructure pyramid;
    pyramid.rows = 4;
    pyramid.layers = 3;
    pyramid.pyramid = true;
    // Two layers of the 3 by 2 grid need one flat domino on each of the 6 below. A pyramid loses
    // one domino per layer, 4 then 3 then 2, and each one above the ground has its own flat domino
    // under it, which makes 3 + 2.
    const Case cases[] = {{grid, 6, 0}, {towers, 12, 6}, {pyramid, 4 + 3 + 2, 3 + 2}};
    for (const Case& c : cases) {
        const std::vector<Placement> placements = LayStructure(c.structure);
        EXPECT_EQ(placements.size() - static_cast<size_t>(Lying(placements)), c.standing);
        EXPECT_EQ(Lying(placements), c.lying);
    }

    // The top of a whole pyramid stands on the flat domino over the two below it.
    pyramid.rows = 3;
    // Three rows in three layers narrow to 3, 2, 1, so the last placement is the single domino at
    // the top. The bottom row stands at z = 0, 0.6 and 1.2, which puts its centre at 0.6.
    const std::vector<Placement> placements = LayStructure(pyramid);
    const Placement& top = placements.back();
    EXPECT_FALSE(top.lying);
    EXPECT_NEAR(top.position.z, 0.6f, 1e-4f) << "centred over the three at the bottom";
    EXPECT_NEAR(top.position.y, 2.0f * (kDominoHeight + kDominoThickness) + kDominoHeight / 2.0f, 1e-4f);
}

TEST(Arrangements, AWallIsLaidLikeBricks) {
    DominoWall wall;
    wall.columns = 5;
    wall.layers = 3;
    wall.facing = 90.0f;
    const std::vector<Placement> placements = LayWall(wall);
    // Every second layer is one domino short so that it covers the joints below. Index 5 is
    // therefore the first domino of the second layer.
    ASSERT_EQ(placements.size(), 5u + 4u + 5u);
    for (const Placement& placement : placements) {
        EXPECT_FLOAT_EQ(placement.facing, 90.0f);
        EXPECT_NEAR(placement.position.x, 0.0f, 1e-5f) << "side by side across the facing";
    }
    // Wall layers rest directly on each other without flat dominoes between them: one height of
    // 1.0 below plus half a domino.
    EXPECT_NEAR(placements[5].position.y, 1.5f, 1e-5f) << "the second layer stands on the first";
}

}  // namespace
}  // namespace tw::levels

namespace tw::levels {
namespace {

TEST(Arrangements, OverlapsAreFoundBetweenPiecesLaidInsideOneAnother) {
    DominoChain chain;
    chain.from = {0.0f, 0.0f};
    chain.to = {0.0f, 3.0f};
    chain.dominoes.spacing = 0.6f;
    DominoCurve arc;  // starts exactly where the chain's last domino stands
    arc.centre = {2.0f, 3.0f};
    arc.radius = 2.0f;
    arc.start = -90.0f;
    arc.end = 0.0f;
    arc.dominoes.spacing = 0.6f;
    // The arc's start at -90 degrees is its centre (2, 3) moved 2 towards -x, which is (0, 3), the
    // end of the chain.
    std::vector<Placement> joined = LayChain(chain);
    for (const Placement& placement : LayCurve(arc)) joined.push_back(placement);
    const auto overlaps = FindOverlaps(joined);
    ASSERT_EQ(overlaps.size(), 1u);
    // The pair names the lower index first: the chain's last domino, followed by the arc's first.
    EXPECT_EQ(overlaps[0].first, LayChain(chain).size() - 1);

    // Pieces that only touch are laid as intended: stacked walls, bridged pyramids,
    // a chain, a close pair side by side.
    DominoWall wall;
    wall.columns = 5;
    wall.layers = 3;
    DominoStructure pyramid;
    pyramid.rows = 5;
    pyramid.layers = 5;
    pyramid.pyramid = true;
    DominoStructure towers;
    towers.rows = 4;
    towers.columns = 2;
    towers.layers = 3;
    SingleDomino left{{-0.26f, 0.0f}, 0.0f, 1.0f, 0.0f};
    SingleDomino right{{0.26f, 0.0f}, 0.0f, 1.0f, 0.0f};
    std::vector<Placement> pair = LayDomino(left);
    pair.push_back(LayDomino(right).front());
    for (const std::vector<Placement>& clean :
         {LayWall(wall), LayStructure(pyramid), LayStructure(towers), LayChain(chain), pair}) {
        EXPECT_TRUE(FindOverlaps(clean).empty()) << clean.size() << " pieces";
    }

    // Turned the same way but crossing, two dominoes meet in the middle.
    SingleDomino across{{0.0f, 0.0f}, 90.0f, 1.0f, 0.0f};
    std::vector<Placement> crossing = LayDomino(left);
    // Both dominoes now share one centre while their facings differ by 90 degrees.
    crossing.front().position.x = 0.0f;
    crossing.push_back(LayDomino(across).front());
    EXPECT_EQ(FindOverlaps(crossing).size(), 1u);
}

}  // namespace
}  // namespace tw::levels
