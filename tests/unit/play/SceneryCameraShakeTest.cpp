#include <glm/geometric.hpp>

#include "SceneryTestScene.h"
#include "game/play/CameraShake.h"
#include "game/play/GameSetting.h"

namespace tw::game::test {
namespace {

constexpr double kStep = 0.01;

class CameraShakeTest : public SceneryTestScene {
protected:
    GameObject& camera = MainCamera();
    const Vector3 home = camera.transform().localPosition();

    /// Real seconds a full shake lasts.
    static double ShakeSeconds() { return GameSetting::CameraShakeDuration() / GameSetting::CameraShakeFactor(); }
    bool Shaken() const { return camera.transform().localPosition() != home; }
    /// Runs frames until the camera rests where it belongs with no shake left; the
    /// real seconds that took, or -1 when it still shakes after `limit`.
    double SecondsUntilSettled(double limit) {
        for (double elapsed = kStep; elapsed <= limit; elapsed += kStep) {
            runtime.Frame(kStep);
            if (Shaken()) {
                EXPECT_LE(glm::distance(camera.transform().localPosition(), home),
                          GameSetting::CameraShakeAmount() + 1e-5f);
                continue;
            }
            if (!camera.GetComponent<CameraShake>()) return elapsed;
        }
        return -1.0;
    }
};

TEST_F(CameraShakeTest, SecondExplosionRestartsTheOneShakeAndTheCameraComesHome) {
    CameraShake& first = CameraShake::ShakeCamera(camera);
    Frames(5, kStep);  // 0.05 s later
    ASSERT_TRUE(Shaken());
    CameraShake& second = CameraShake::ShakeCamera(camera);
    EXPECT_EQ(&second, &first) << "one shake, prolonged";
    EXPECT_EQ(camera.GetComponents<CameraShake>().size(), 1u);
    EXPECT_FLOAT_EQ(second.duration, GameSetting::CameraShakeDuration());
    EXPECT_EQ(second.originalPos, home);

    const double settled = SecondsUntilSettled(1.0);
    // The full shake again from the second explosion, give or take the frame that ends it.
    EXPECT_GE(settled, ShakeSeconds() - kStep / 2);
    EXPECT_LE(settled, ShakeSeconds() + 2.5 * kStep);
    EXPECT_EQ(camera.transform().localPosition(), home);
    Frames(10, kStep);
    EXPECT_EQ(camera.transform().localPosition(), home);
}

class CameraShakeClock : public CameraShakeTest, public ::testing::WithParamInterface<float> {};

TEST_P(CameraShakeClock, ShakeTimeRunsOnRealTimeWhateverTheTimeScale) {
    Time::SetTimeScale(GetParam());
    CameraShake::ShakeCamera(camera);
    const double settled = SecondsUntilSettled(1.0);
    EXPECT_GE(settled, ShakeSeconds() - kStep / 2);
    EXPECT_LE(settled, ShakeSeconds() + 2.5 * kStep);
    EXPECT_EQ(camera.transform().localPosition(), home);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CameraShakeClock, ::testing::Values(1.0f, 0.25f, 0.0f));

TEST_F(CameraShakeTest, RemovedMidShakeTheCameraGoesBackUnlessMovedOnSince) {
    CameraShake& shake = CameraShake::ShakeCamera(camera);
    Frames(3, kStep);
    ASSERT_TRUE(Shaken());
    // A level start: switch the shake off, remove it, move the camera to the next level.
    shake.SetEnabled(false);
    EXPECT_EQ(camera.transform().localPosition(), home);
    tw::Destroy(shake);
    const Vector3 nextLevel = home + Vector3{0.0f, 0.0f, 50.0f};
    camera.transform().SetLocalPosition(nextLevel);
    Frames(2, kStep);
    EXPECT_EQ(camera.GetComponent<CameraShake>(), nullptr);
    EXPECT_EQ(camera.transform().localPosition(), nextLevel);

    // Switched off after something else has moved the camera: it stays where it was put.
    CameraShake& again = CameraShake::ShakeCamera(camera);
    Frames(3, kStep);
    const Vector3 elsewhere = nextLevel + Vector3{0.0f, 0.0f, 50.0f};
    camera.transform().SetLocalPosition(elsewhere);
    again.SetEnabled(false);
    tw::Destroy(again);
    Frames(1, kStep);
    EXPECT_EQ(camera.GetComponent<CameraShake>(), nullptr);
    EXPECT_EQ(camera.transform().localPosition(), elsewhere);
}

}  // namespace
}  // namespace tw::game::test
