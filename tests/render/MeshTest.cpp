/*
 * Checks the built-in meshes as geometry, with no renderer: closed shapes for winding, normals,
 * bounds and volume, open ones for the side they face, and rounded boxes for even edges and
 * sharing between scales.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace tw {
namespace {

/// Volume enclosed by a mesh: positive when every triangle winds outward.
float SignedVolume(const MeshData& mesh, const Vector3& scale) {
    // Sums the signed tetrahedra between the origin and each triangle, a · (b × c) / 6. The
    // corners (1,0,0), (0,1,0), (0,0,1) give 1/6, and swapping two of them gives -1/6. For a
    // closed mesh the parts outside the shape cancel, so the origin may lie anywhere.
    double volume = 0.0;
    for (size_t index = 0; index + 2 < mesh.indices.size(); index += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[index]].position * scale;
        const Vector3 b = mesh.vertices[mesh.indices[index + 1]].position * scale;
        const Vector3 c = mesh.vertices[mesh.indices[index + 2]].position * scale;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

// A shape's name and the limits its volume must lie strictly between.
struct VolumeCase {
    const char* name;
    float low;
    float high;
};

class ClosedMeshTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(ClosedMeshTest, EnclosesItsVolumeWithOutwardFaces) {
    const VolumeCase shape = GetParam();
    const auto mesh = BuiltInMeshes::Get(shape.name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // Checked before the volume is summed, because SignedVolume looks vertices up by these indices
    // unguarded.
    for (uint16_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
    for (const MeshVertex& vertex : mesh->vertices) {
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        ASSERT_LE(glm::length(vertex.position - mesh->boundsCenter), mesh->boundsRadius + 1e-5f);
        const Vector3 offset = glm::abs(vertex.position - mesh->boundsCenter);
        ASSERT_LE(std::max({offset.x - mesh->boundsHalfSize.x, offset.y - mesh->boundsHalfSize.y,
                            offset.z - mesh->boundsHalfSize.z}),
                  1e-5f);
    }
    // One inward triangle lowers the sum, and a shape turned inside out makes it negative, so the
    // lower limit catches both.
    const float volume = SignedVolume(*mesh, Vector3{1.0f});
    EXPECT_GT(volume, shape.low) << shape.name;
    EXPECT_LT(volume, shape.high) << shape.name;
}

// The upper limits for the sphere and cylinder are the exact volumes of the round shapes: π/6 for
// diameter 1, π/2 for radius 0.5 and height 2. Flat facets inside the curve must stay just below
// them.
INSTANTIATE_TEST_SUITE_P(BuiltIn, ClosedMeshTest,
                         ::testing::Values(VolumeCase{"Box", 0.999f, 1.001f}, VolumeCase{"RoundedBox", 0.85f, 0.95f},
                                           VolumeCase{"Sphere", 0.50f, glm::pi<float>() / 6.0f},
                                           VolumeCase{"Cylinder", 1.55f, glm::pi<float>() * 0.5f},
                                           VolumeCase{"Gem", 0.1f, 0.5f}));

TEST(MeshTest, OpenShapesFaceTheirWay) {
    const auto plane = BuiltInMeshes::Get("Plane");
    ASSERT_NE(plane, nullptr);
    const Vector3 a = plane->vertices[plane->indices[0]].position;
    const Vector3 b = plane->vertices[plane->indices[1]].position;
    const Vector3 c = plane->vertices[plane->indices[2]].position;
    // The cross product of two edges shows the way a triangle winds: up the y axis for the plane,
    // and towards negative z for the quad below.
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    // Half the diagonal of a 10 by 10 square: √(5² + 5²) = √50.
    EXPECT_NEAR(plane->boundsRadius, std::sqrt(50.0f), 1e-4f);
    // Flat: a box of no height, which is what bounds the view a floor takes shadows in.
    EXPECT_NEAR(plane->boundsHalfSize.x, 5.0f, 1e-4f);
    EXPECT_NEAR(plane->boundsHalfSize.y, 0.0f, 1e-4f);
    const auto quad = BuiltInMeshes::Get("Quad");
    ASSERT_NE(quad, nullptr);
    const Vector3 qa = quad->vertices[quad->indices[0]].position;
    const Vector3 qb = quad->vertices[quad->indices[1]].position;
    const Vector3 qc = quad->vertices[quad->indices[2]].position;
    EXPECT_LT(glm::cross(qb - qa, qc - qa).z, 0.0f);
    EXPECT_EQ(BuiltInMeshes::Get("Teapot"), nullptr);
}

TEST(MeshTest, StretchedRoundedBoxKeepsEvenlyRoundEdges) {
    const Vector3 domino{0.5f, 1.0f, 0.16f};
    const auto mesh = BuiltInMeshes::Get("RoundedBox", domino);
    ASSERT_NE(mesh, nullptr);
    // Where the flat top ends, measured in world units, is the same distance in
    // from the edge along x as along z.
    float flatX = 0.0f;
    float flatZ = 0.0f;
    Vector3 low{1e9f}, high{-1e9f};
    for (const MeshVertex& vertex : mesh->vertices) {
        const Vector3 world = vertex.position * domino;
        low = glm::min(low, world);
        high = glm::max(high, world);
        // Under uneven scaling normals are divided by the scale, not multiplied, or they would no
        // longer stand square to the surface.
        const Vector3 worldNormal = glm::normalize(vertex.normal / domino);
        if (worldNormal.y > 0.9999f) {
            flatX = std::max(flatX, std::abs(world.x));
            flatZ = std::max(flatZ, std::abs(world.z));
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis], domino[axis] * 0.5f, 1e-5f);
        EXPECT_NEAR(low[axis], -domino[axis] * 0.5f, 1e-5f);
    }
    // What is left between the flat part and the edge is the rounding, measured here from half
    // sizes of 0.25 in x and 0.08 in z.
    const float roundX = domino.x * 0.5f - flatX;
    const float roundZ = domino.z * 0.5f - flatZ;
    EXPECT_GT(roundX, 0.01f);
    EXPECT_NEAR(roundX, roundZ, 1e-4f);
}

// What counts is proportion: {2, 4, 6} is {1, 2, 3} doubled and gets the same mesh, while {1, 1,
// 1} needs its own. The sphere ignores the scale it is asked for.
TEST(MeshTest, RoundedBoxesOfOneShapeShareAMesh) {
    EXPECT_EQ(BuiltInMeshes::Get("RoundedBox", {1, 2, 3}), BuiltInMeshes::Get("RoundedBox", {2, 4, 6}));
    EXPECT_NE(BuiltInMeshes::Get("RoundedBox", {1, 2, 3}), BuiltInMeshes::Get("RoundedBox", {1, 1, 1}));
    EXPECT_EQ(BuiltInMeshes::Get("Sphere", {1, 2, 3}), BuiltInMeshes::Get("Sphere"));
}

}  // namespace
}  // namespace tw
