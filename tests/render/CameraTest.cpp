/*
 * Checks the camera's conversions between world, screen and ray, its field of view in windows of
 * different shapes, and the choice of the main camera. The fixture owns a Runtime whose world
 * holds the cameras, and sets the shared screen size around each test. The expected values follow
 * from simple camera positions or from converting a point there and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"

namespace tw {
namespace {

// The screen size is static state, so it is set to 540x960 before each test and put back
// afterwards; a test that resizes the window cannot disturb the next one.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(540, 960); }

    Camera& MakeCamera(const Vector3& position, const Vector3& euler, const char* name = "Camera") {
        GameObject& object = m_runtime.world().CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    Runtime m_runtime;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    Camera& camera = MakeCamera({1.0f, 8.0f, -6.0f}, {50.0f, 10.0f, 0.0f});
    // The z of a screen point carries its depth, which is what lets ScreenToWorldPoint find the
    // one world point again. A positive z confirms that the sample lies in front of the camera.
    for (const Vector3& world : {Vector3{0, 0, 0}, Vector3{2, 1, 3}, Vector3{-4, 0.5f, 10}}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
    }
    // These samples start from the screen and include two opposite corners. The tolerance grows
    // with y because the values are pixels: 0.002 at y = 0, but 1.92 at y = 960.
    for (const Vector3& screen :
         {Vector3{0, 0, 1}, Vector3{270, 480, 5}, Vector3{540, 960, 20}, Vector3{13, 700, 0.5f}}) {
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen,
                   2e-3f * std::max(1.0f, screen.y));
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheLeftHandedWorld) {
    // Looking straight down from above the origin.
    Camera& camera = MakeCamera({0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    // The origin lies on the view axis, so it lands in the middle of 540x960, at 270 and 480, with
    // the camera's height of 10 as its depth.
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 0.01f);
    EXPECT_NEAR(centre.y, 480.0f, 0.01f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const Vector3 right = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(right.x, centre.x + 10.0f);
    EXPECT_NEAR(right.y, centre.y, 0.01f);
    // With the camera pitched down by 90 degrees, world +z points up the screen, so only y may
    // change.
    const Vector3 up = camera.WorldToScreenPoint({0, 0, 1});
    EXPECT_GT(up.y, centre.y + 10.0f);
    EXPECT_NEAR(up.x, centre.x, 0.01f);

    // Looking along +z, world +x is still screen right.
    Camera& ahead = MakeCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, "Ahead");
    EXPECT_GT(ahead.WorldToScreenPoint({1, 0, 0}).x, 270.0f);
    EXPECT_GT(ahead.WorldToScreenPoint({0, 1, 0}).y, 480.0f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndHitsThePoint) {
    Camera& camera = MakeCamera({0.0f, 6.0f, -8.0f}, {35.0f, 0.0f, 0.0f});
    const Vector3 target{1.5f, 0.0f, 2.0f};
    const Vector3 screen = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Projecting the offset onto the forward axis gives the depth of the ray's origin, which is
    // the near distance wherever on the plane the ray starts. Its plain length would be greater
    // away from the centre.
    EXPECT_NEAR(glm::dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                camera.nearClipPlane(), 1e-4f);
    // As the direction has length one, this dot product is the distance along the ray to the point
    // nearest the target. The ray passes through the target only if that point is the target
    // itself.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 2e-3f);
}

struct CropCase {
    int width;
    int height;
};

// Runs the fixture's camera setup once for each window size in the list at the suite's
// instantiation.
class PortraitCropTest : public CameraTest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(PortraitCropTest, ReferenceWidthStaysOnScreen) {
    const CropCase size = GetParam();
    Screen::SetSize(size.width, size.height);
    Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    // Half the width a 9:16 window shows at distance 10.
    const float halfWidth = std::tan(glm::radians(camera.fieldOfView()) * 0.5f) * (9.0f / 16.0f) * 10.0f;
    // The camera stands at z = -10 and the points at z = 0, so they lie at the distance of 10 used
    // for halfWidth. One percent inside must be visible on both sides.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 inside = camera.WorldToScreenPoint({side * halfWidth * 0.99f, 0.0f, 0.0f});
        EXPECT_GT(inside.x, 0.0f) << size.width << "x" << size.height;
        EXPECT_LT(inside.x, static_cast<float>(size.width)) << size.width << "x" << size.height;
        // The reference width spans the screen exactly: nothing cut, nothing added.
        const Vector3 edge = camera.WorldToScreenPoint({side * halfWidth, 0.0f, 0.0f});
        EXPECT_NEAR(edge.x, side > 0.0f ? static_cast<float>(size.width) : 0.0f, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PortraitCropTest,
                         ::testing::Values(CropCase{540, 960}, CropCase{400, 960}, CropCase{300, 1000}));

// The camera is made before either resize, so the angle has to follow the current screen size.
// 960x540 is wider than 9:16 and keeps the set angle; 400x960 has a ratio of about 0.42 against
// 0.5625, so the vertical angle grows to keep the width.
TEST_F(CameraTest, WiderThanReferenceKeepsTheVerticalAngle) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    Screen::SetSize(960, 540);
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(), camera.fieldOfView());
    Screen::SetSize(400, 960);
    EXPECT_GT(camera.verticalFieldOfView(), camera.fieldOfView());
}

// The untagged camera made first is the fallback. Disabling the tagged component brings that
// fallback back, and deactivating the first one's object leaves no camera, so both kinds of
// switching off count.
TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0}, "First");
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Tagged");
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tw
