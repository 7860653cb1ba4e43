#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/gl/ViewInBox.h"

namespace tw::gl {
namespace {

/// An axis-aligned box as a view's corners (corner 4d + 2x + y).
ViewCorners BoxView(const Vector3& low, const Vector3& high) {
    ViewCorners corners;
    for (int index = 0; index < 8; ++index) {
        corners[static_cast<size_t>(index)] = {(index & 2) ? high.x : low.x, (index & 1) ? high.y : low.y,
                                               (index & 4) ? high.z : low.z};
    }
    return corners;
}

/// A camera at height 6 looking 50 degrees down along +z, its view half as wide
/// and high as it is deep, reaching 30 units along its axis: the far half of it
/// lies under the floor.
const Vector3 kEye{0.0f, 6.0f, 0.0f};
const float kPitch = 50.0f * 3.14159265f / 180.0f;
const Vector3 kForward{0.0f, -std::sin(kPitch), std::cos(kPitch)};
const Vector3 kUp{0.0f, std::cos(kPitch), std::sin(kPitch)};

Vector3 Ray(float x, float y) { return kForward + kUp * y + Vector3{x, 0.0f, 0.0f}; }

ViewCorners DownwardView() {
    ViewCorners corners;
    for (int index = 0; index < 8; ++index) {
        const float depth = (index & 4) ? 30.0f : 0.5f;
        corners[static_cast<size_t>(index)] =
            kEye + Ray((index & 2) ? 0.5f : -0.5f, (index & 1) ? 0.5f : -0.5f) * depth;
    }
    return corners;
}

/// Where the view's edge through viewport (x, y) (each -0.5 or 0.5) reaches `height`.
Vector3 EdgeAtHeight(float x, float y, float height) {
    const Vector3 ray = Ray(x, y);
    return kEye + ray * ((height - kEye.y) / ray.y);
}

struct ClipCase {
    const char* name;
    ViewCorners view;
    WorldBox box;
    Vector3 low, high;  ///< bounds of the overlap
};

class ViewInBoxTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ViewInBoxTest, PointsSpanTheOverlap) {
    const ClipCase& clip = GetParam();
    const std::vector<Vector3> points = ViewInBox(clip.view, clip.box);
    ASSERT_FALSE(points.empty());
    Vector3 low{1e30f}, high{-1e30f};
    for (const Vector3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], clip.low[axis], 1e-3f) << clip.name << " axis " << axis;
        EXPECT_NEAR(high[axis], clip.high[axis], 1e-3f) << clip.name << " axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewInBoxTest,
    ::testing::Values(
        ClipCase{"overlapping boxes", BoxView({0, 0, 0}, {2, 2, 2}), {{1, -1, 1}, {3, 1, 5}}, {1, 0, 1}, {2, 1, 2}},
        ClipCase{"box inside the view", DownwardView(), {{-1, 0, 4}, {1, 1, 6}}, {-1, 0, 4}, {1, 1, 6}},
        ClipCase{"view inside the box", BoxView({0, 0, 0}, {1, 1, 1}), {{-5, -5, -5}, {5, 5, 5}}, {0, 0, 0}, {1, 1, 1}},
        // A floor slab keeps the view from where its lower edge comes down to the
        // slab's top to where its upper edge meets the floor, as wide as it is there.
        ClipCase{"floor slab",
                 DownwardView(),
                 {{-100, 0, -100}, {100, 1, 100}},
                 {EdgeAtHeight(-0.5f, 0.5f, 0).x, 0, EdgeAtHeight(0, -0.5f, 1).z},
                 {EdgeAtHeight(0.5f, 0.5f, 0).x, 1, EdgeAtHeight(0, 0.5f, 0).z}}),
    [](const ::testing::TestParamInfo<ClipCase>& clip) {
        std::string name = clip.param.name;
        for (char& c : name) c = c == ' ' ? '_' : c;
        return name;
    });

TEST(ViewInBoxEmptyTest, NoOverlapNoPoints) {
    EXPECT_TRUE(ViewInBox(DownwardView(), {{-1, -10, -1}, {1, -9, 1}}).empty());
    EXPECT_TRUE(ViewInBox(DownwardView(), WorldBox{}).empty());
}

}  // namespace
}  // namespace tw::gl
