#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/gl/ShadowMap.h"

namespace tw::gl {
namespace {

/// A camera like the game's: above and behind the play area, looking down at it.
std::vector<Vector3> ViewCorners() {
    std::vector<Vector3> corners;
    for (float z : {-6.0f, 30.0f}) {
        const float half = 4.0f + z * 0.6f;
        for (float x : {-half, half}) {
            for (float y : {0.0f, 6.0f}) corners.push_back({x, y, z});
        }
    }
    return corners;
}

/// A floor's worth of casters: two walls, a row of dominoes and a ball.
const std::vector<Vector4> kCasters{{-5.0f, 0.5f, 6.0f, 7.0f},
                                    {5.0f, 0.5f, 6.0f, 7.0f},
                                    {0.0f, 1.0f, 2.0f, 1.2f},
                                    {0.0f, 1.0f, 8.0f, 1.2f},
                                    {0.0f, 0.5f, -4.0f, 0.5f}};

Vector3 MapPoint(const ShadowFit& fit, const Vector3& world) {
    return Vector3(fit.textureMatrix * Vector4(world, 1.0f));
}

struct LightCase {
    const char* name;
    Vector3 direction;
    bool fromAbove;
};

class ShadowFitTest : public ::testing::TestWithParam<LightCase> {};

TEST_P(ShadowFitTest, CastersLandInsideTheMapAndOneRayShadesOnePlace) {
    const LightCase& light = GetParam();
    const ShadowFit fit =
        FitShadow(glm::normalize(light.direction), {0.0f, -0.6f, 0.8f}, ViewCorners(), kCasters, 1024);
    ASSERT_TRUE(fit.valid);
    EXPECT_GT(fit.texelWorldSize, 0.0f);
    for (const Vector4& caster : kCasters) {
        const Vector3 point = MapPoint(fit, Vector3(caster));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GT(point[axis], 0.0f) << light.name << " axis " << axis;
            EXPECT_LT(point[axis], 1.0f) << light.name << " axis " << axis;
        }
    }
    // A caster and the floor below it along the light meet in one texel, the
    // floor further from the light.
    const Vector3 top{0.0f, 2.0f, 2.0f};
    const Vector3 below = top + glm::normalize(light.direction) * 1.5f;
    const Vector3 a = MapPoint(fit, top);
    const Vector3 b = MapPoint(fit, below);
    EXPECT_NEAR(a.x, b.x, 1e-5f) << light.name;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << light.name;
    EXPECT_LT(a.z, b.z) << light.name;

    if (!light.fromAbove) return;
    // Edges along the world's x and z axes fall along texel rows and columns:
    // that is what keeps a wall's shadow edge straight.
    const Vector3 start = MapPoint(fit, {-3.0f, 0.0f, 4.0f});
    const Vector3 alongX = MapPoint(fit, {3.0f, 0.0f, 4.0f});
    const Vector3 alongZ = MapPoint(fit, {-3.0f, 0.0f, 12.0f});
    EXPECT_NEAR(alongX.y, start.y, 1e-5f) << light.name;
    EXPECT_NEAR(alongZ.x, start.x, 1e-5f) << light.name;
    // Square texels on the ground.
    EXPECT_NEAR((alongX.x - start.x) / 6.0f, (alongZ.y - start.y) / 8.0f, 1e-5f) << light.name;
}

INSTANTIATE_TEST_SUITE_P(Lights, ShadowFitTest,
                         ::testing::Values(LightCase{"high sun", {-0.29f, -0.79f, 0.54f}, true},
                                           LightCase{"side sun", {0.54f, -0.79f, 0.31f}, true},
                                           LightCase{"straight down", {0.0f, -1.0f, 0.0f}, true},
                                           LightCase{"low evening sun", {0.7f, -0.15f, 0.7f}, false}),
                         [](const ::testing::TestParamInfo<LightCase>& light) {
                             std::string name = light.param.name;
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name;
                         });

TEST(ShadowFitEmptyTest, NothingToCastNoMap) {
    EXPECT_FALSE(FitShadow({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, ViewCorners(), {}, 1024).valid);
    // Casters far off to the side of everything seen.
    const std::vector<Vector4> aside{{500.0f, 0.0f, 0.0f, 1.0f}};
    EXPECT_FALSE(FitShadow({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, ViewCorners(), aside, 1024).valid);
}

}  // namespace
}  // namespace tw::gl
