/*
 * Checks how an object's drawn matrix is blended from the poses recorded at fixed steps.
 * Snapshot() records a step, and DrawMatrix() takes the current matrix and the fraction of a step
 * gone by. A current matrix that differs from the last snapshot means a move outside the steps,
 * which must be drawn at once and not blended.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderPose.h"

namespace tw {
namespace {

// Translation times rotation turns the object about its own origin, so the yaw does not affect the
// position.
Matrix4 At(const Vector3& position, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(Matrix4{1.0f}, position), glm::radians(yawDegrees), Vector3{0, 1, 0});
}

void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f);
    }
}

TEST(RenderPoseTest, DrawsBetweenTheLastTwoSteps) {
    RenderPose pose;
    pose.Snapshot(At({0, 0, 0}, 0.0f));
    pose.Snapshot(At({2, 0, 0}, 90.0f));
    ExpectMatrixNear(pose.DrawMatrix(At({2, 0, 0}, 90.0f), 0.5f), At({1, 0, 0}, 45.0f));
    ExpectMatrixNear(pose.DrawMatrix(At({2, 0, 0}, 90.0f), 0.0f), At({0, 0, 0}, 0.0f));
    ExpectMatrixNear(pose.DrawMatrix(At({2, 0, 0}, 90.0f), 1.0f), At({2, 0, 0}, 90.0f));
}

TEST(RenderPoseTest, UnsteppedAndStillObjectsDrawWhereTheyAre) {
    RenderPose fresh;
    ExpectMatrixNear(fresh.DrawMatrix(At({3, 1, 0}), 0.7f), At({3, 1, 0}));
    RenderPose still;
    still.Snapshot(At({1, 0, 0}));
    still.Snapshot(At({1, 0, 0}));
    ExpectMatrixNear(still.DrawMatrix(At({1, 0, 0}), 0.3f), At({1, 0, 0}));
}

TEST(RenderPoseTest, MovedOutsideTheStepDrawsWhereItIsAndBlendsOnFromThere) {
    RenderPose pose;
    pose.Snapshot(At({0, 0, 0}));
    pose.Snapshot(At({1, 0, 0}));
    // Game code teleported it in Update.
    ExpectMatrixNear(pose.DrawMatrix(At({10, 0, 0}), 0.5f), At({10, 0, 0}));
    // Asking again with a later fraction must not bring the old blend back.
    ExpectMatrixNear(pose.DrawMatrix(At({10, 0, 0}), 0.8f), At({10, 0, 0}));
    pose.Snapshot(At({12, 0, 0}));
    // The blend starts from the teleported 10 and not from the older step at 1: halfway to 12 is
    // 11.
    ExpectMatrixNear(pose.DrawMatrix(At({12, 0, 0}), 0.5f), At({11, 0, 0}));
}

TEST(RenderPoseTest, MovedBetweenFramesDoesNotBlendAcrossTheJump) {
    RenderPose pose;
    pose.Snapshot(At({0, 0, 0}));
    pose.Snapshot(At({1, 0, 0}));
    pose.Rebase(At({1, 0, 0}));  // untouched: the motion is kept
    ExpectMatrixNear(pose.DrawMatrix(At({1, 0, 0}), 0.5f), At({0.5f, 0, 0}));
    // Without this, the next snapshot would blend from 1 to -5 and draw the object at -2.
    pose.Rebase(At({-5, 0, 0}));  // teleported after the last frame was drawn
    pose.Snapshot(At({-5, 0, 0}));
    ExpectMatrixNear(pose.DrawMatrix(At({-5, 0, 0}), 0.5f), At({-5, 0, 0}));
}

TEST(RenderPoseTest, BlendKeepsScaleAndTakesTheShortArc) {
    const Matrix4 from = glm::scale(At({0, 0, 0}, 170.0f), Vector3{1, 2, 1});
    const Matrix4 to = glm::scale(At({0, 0, 0}, -170.0f), Vector3{3, 2, 1});
    const Matrix4 half = BlendPoses(from, to, 0.5f);
    // From 170 to -170 degrees the short way is 20 degrees through 180, not 340 through 0. The x
    // scale is (1 + 3) / 2 = 2.
    ExpectMatrixNear(half, glm::scale(At({0, 0, 0}, 180.0f), Vector3{2, 2, 1}));
}

}  // namespace
}  // namespace tw
