#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "engine/ui/PictureOutline.h"
#include "engine/ui/UiMesh.h"

namespace tw::test {
namespace {

constexpr int kSize = 32;

/// A kSize square picture, clear but for a disc of `radius` texels round its middle.
std::vector<uint8_t> Disc(float radius) {
    std::vector<uint8_t> rgba;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const float x = static_cast<float>(column) + 0.5f - kSize / 2.0f;
            const float y = static_cast<float>(row) + 0.5f - kSize / 2.0f;
            const uint8_t alpha = x * x + y * y <= radius * radius ? 255 : 0;
            rgba.insert(rgba.end(), {255, 255, 255, alpha});
        }
    }
    return rgba;
}

/// The whole picture on a square of `pixels` from the origin.
void Corners(float pixels, UiVertex (&corners)[4]) {
    const Vector2 unit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int corner = 0; corner < 4; ++corner) {
        corners[corner].position = unit[corner] * pixels;
        corners[corner].uv = unit[corner];
    }
}

float Area(const UiMesh& mesh) {
    float area = 0.0f;
    for (size_t quad = 0; quad + 3 < mesh.vertices.size(); quad += 4) {
        for (size_t second : {quad + 1, quad + 2}) {
            const Vector2 a = mesh.vertices[second].position - mesh.vertices[quad].position;
            const Vector2 b = mesh.vertices[second + 1].position - mesh.vertices[quad].position;
            area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
        }
    }
    return area;
}

TEST(PictureOutlineTest, ARoundPictureIsCutToWhereItShowsAndNoFurther) {
    const std::vector<uint8_t> disc = Disc(8.0f);
    const PictureOutline outline = FindPictureOutline(disc, kSize, kSize);
    ASSERT_FALSE(outline.whole);
    UiVertex corners[4];
    Corners(256.0f, corners);
    UiMesh mesh;
    AddOutlinedQuad(mesh, corners, outline);
    // Most of the square is clear; its corners cut off make more than one quad.
    EXPECT_LT(Area(mesh), 0.45f * 256.0f * 256.0f);
    EXPECT_GT(mesh.vertices.size(), 4u);
    // Every point the disc's texels are read at stays inside: the disc's bounding
    // texels, one texel of filter round them, lie within the kept vertices' reach.
    Vector2 low{1.0f};
    Vector2 high{0.0f};
    for (const UiVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.uv);
        high = glm::max(high, vertex.uv);
        // Positions still follow the picture's map onto the square.
        EXPECT_NEAR(vertex.position.x, vertex.uv.x * 256.0f, 1e-2f);
        EXPECT_NEAR(vertex.position.y, vertex.uv.y * 256.0f, 1e-2f);
    }
    EXPECT_LE(low.x * kSize, 8.0f - 1.0f);
    EXPECT_GE(high.x * kSize, 24.0f + 1.0f);
}

TEST(PictureOutlineTest, AShrunkPictureKeepsAWiderMargin) {
    // Shrunk four times over, a pixel's sample moves by four texels.
    const std::vector<uint8_t> disc = Disc(8.0f);
    UiVertex corners[4];
    Corners(8.0f, corners);
    UiMesh mesh;
    AddOutlinedQuad(mesh, corners, FindPictureOutline(disc, kSize, kSize));
    ASSERT_FALSE(mesh.vertices.empty());
    float lowest = 1.0f;
    for (const UiVertex& vertex : mesh.vertices) lowest = std::min(lowest, vertex.uv.x);
    EXPECT_LE(lowest * kSize, 7.5f - 4.0f);
}

TEST(PictureOutlineTest, WholeAndClearPicturesKeepOrDropTheQuad) {
    UiVertex corners[4];
    Corners(64.0f, corners);
    struct Case {
        const char* name;
        std::vector<uint8_t> picture;
        float pixels;
        size_t vertices;
    };
    const std::vector<uint8_t> full(static_cast<size_t>(kSize) * kSize * 4, 255);
    const Case cases[] = {
        {"no clear texel", full, 64.0f, 4},
        {"nothing but clear texels", Disc(0.0f), 64.0f, 0},
    };
    for (const Case& test : cases) {
        Corners(test.pixels, corners);
        UiMesh mesh;
        AddOutlinedQuad(mesh, corners, FindPictureOutline(test.picture, kSize, kSize));
        EXPECT_EQ(mesh.vertices.size(), test.vertices) << test.name;
        if (test.vertices == 4) {
            EXPECT_EQ(mesh.vertices[2].position, corners[2].position) << test.name;
        }
    }
}

}  // namespace
}  // namespace tw::test
