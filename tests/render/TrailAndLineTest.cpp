/*
 * Builds the triangle lists of a line and a trail directly, with a chosen camera position and no
 * drawing, and checks widths, colours, texture coordinates and vertex counts. A Runtime supplies
 * the world that holds the tested object, and the renderer is a component on it. Six vertices make
 * one segment, so a list's size tells how many segments were built. The vector is cleared before a
 * rebuild so that sizes and indices describe a single build.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace tw {
namespace {

TEST(LineRendererTest, FacesTheCameraWithGradientAndTiledTexture) {
    Runtime runtime;
    GameObject& object = runtime.world().CreateObject("Aim");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    line.SetWidths(0.5f, 0.1f);
    line.SetColors({1, 0, 0, 1}, {0, 0, 1, 0});
    line.SetTextureTileLength(2.0f);
    std::vector<DynamicVertex> triangles;
    line.Build({5, 0, -10}, triangles);
    ASSERT_EQ(triangles.size(), 12u);  // two segments, two triangles each
    // The strip lies across y (facing the camera on -z) with the start width.
    const DynamicVertex& startLeft = triangles[0];
    const DynamicVertex& startRight = triangles[1];
    EXPECT_NEAR(glm::length(startLeft.position - startRight.position), 0.5f, 1e-5f);
    EXPECT_NEAR(std::abs(startLeft.position.y - startRight.position.y), 0.5f, 1e-5f);
    EXPECT_EQ(startLeft.color, (Color{1, 0, 0, 1}));
    const DynamicVertex& end = triangles.back();
    // The line is 10 units long, so with a tile length of 2 the coordinate ends at 10 / 2 = 5.
    EXPECT_NEAR(end.uv.x, 5.0f, 1e-5f);  // 10 units at one repeat per 2
    EXPECT_NEAR(end.color.b, 1.0f, 1e-5f);
    EXPECT_NEAR(end.color.a, 0.0f, 1e-5f);
    // The middle point is 40% of the way along.
    EXPECT_NEAR(triangles[2].color.r, 0.6f, 1e-5f);
    // Texture coordinates follow distance, not point index: the middle point lies 4 units along,
    // and 4 / 2 = 2.
    EXPECT_NEAR(triangles[2].uv.x, 2.0f, 1e-5f);

    // With world space off, the points are taken relative to the object. Averaging the two start
    // vertices cancels the half width on either side and leaves the centre line, which moves from
    // y 0 to y 3.
    line.SetUseWorldSpace(false);
    object.transform().SetPosition({0, 3, 0});
    triangles.clear();
    line.Build({5, 0, -10}, triangles);
    EXPECT_NEAR((triangles[0].position.y + triangles[1].position.y) * 0.5f, 3.0f, 1e-5f);
}

TEST(LineRendererTest, OutlineGoesUnderneathWiderAndPastBothEnds) {
    Runtime runtime;
    LineRenderer& line = runtime.world().CreateObject("Aim").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {4, 0, 0}});
    line.SetWidth(0.2f);
    line.SetColors({1, 1, 1, 1}, {1, 1, 1, 0.5f});
    line.SetOutlineWidth(0.05f);
    line.SetOutlineColor({0.1f, 0.0f, 0.2f, 0.8f});
    std::vector<DynamicVertex> triangles;
    line.Build({2, 0, -10}, triangles);
    ASSERT_EQ(triangles.size(), 12u);  // the outline's strip, then the line's
    const DynamicVertex& outlineStart = triangles[0];
    // The outline adds its width on both sides: 0.2 + 2 * 0.05 = 0.3.
    EXPECT_NEAR(glm::length(outlineStart.position - triangles[1].position), 0.3f, 1e-5f);
    EXPECT_NEAR(outlineStart.position.x, -0.05f, 1e-5f);
    EXPECT_NEAR(triangles[2].position.x, 4.05f, 1e-5f);
    EXPECT_EQ(outlineStart.color, (Color{0.1f, 0.0f, 0.2f, 0.8f}));
    // The outline's own alpha is multiplied by the line's at that end: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(triangles[2].color.a, 0.4f, 1e-5f) << "fades with the line";
    // Vertex 6 is the first after the outline's six, so the line's strip follows the outline in
    // the list and keeps its own width, colour and ends.
    EXPECT_NEAR(glm::length(triangles[6].position - triangles[7].position), 0.2f, 1e-5f);
    EXPECT_EQ(triangles[6].color, (Color{1, 1, 1, 1}));
    EXPECT_NEAR(triangles[6].position.x, 0.0f, 1e-5f);

    line.SetOutlineWidth(0.0f);
    triangles.clear();
    line.Build({2, 0, -10}, triangles);
    EXPECT_EQ(triangles.size(), 6u);
}

TEST(TrailRendererTest, KeepsPointsForItsTimeAndSpacing) {
    Runtime runtime;
    GameObject& object = runtime.world().CreateObject("Ball");
    TrailRenderer& trail = object.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.1f);
    trail.Record({0, 0, 0}, 0.0);
    trail.Record({0.05f, 0, 0}, 0.1);  // too close: skipped
    trail.Record({0.2f, 0, 0}, 0.2);
    trail.Record({0.4f, 0, 0}, 0.4);
    ASSERT_EQ(trail.points().size(), 3u);
    // At 0.61 the first point is 0.61 old, over the limit of 0.5, while the one from 0.2 is only
    // 0.41 old. One point goes and one comes, so the count stays at 3.
    trail.Record({0.6f, 0, 0}, 0.61);  // the first point is now too old
    ASSERT_EQ(trail.points().size(), 3u);
    EXPECT_FLOAT_EQ(trail.points().front().position.x, 0.2f);

    trail.SetWidths(0.4f, 0.0f);
    std::vector<DynamicVertex> triangles;
    trail.Build({0.7f, 0, 0}, 0.61, {0, 0, -10}, triangles);
    // Four positions give three segments, and 3 * 6 = 18.
    ASSERT_EQ(triangles.size(), 18u);  // the head and three points
    EXPECT_NEAR(glm::length(triangles[0].position - triangles[1].position), 0.4f, 1e-5f);
    EXPECT_LT(triangles.back().color.a, trail.startColor().a);
}

}  // namespace
}  // namespace tw
