#include <algorithm>

#include <glm/geometric.hpp>

#include "PieceTestScene.h"
#include "game/play/DominoUnit.h"
#include "game/play/GameSetting.h"

namespace tw::game::test {
namespace {

class DominoFallTest : public PieceTestScene {
protected:
    static DominoUnit& Unit(GameObject& domino) { return *domino.GetComponent<DominoUnit>(); }
    static Rigidbody& Body(GameObject& domino) { return *domino.GetComponent<Rigidbody>(); }
};

TEST_F(DominoFallTest, CountsAsFallenOnTheFirstFrameItsTiltPassesTheThreshold) {
    // A slow spin limit makes the tilt grow by about a degree a frame, so the frame of
    // the crossing is unambiguous.
    manager->m_CurrentLevel.MaxAngleSpeed = 1.0f;
    manager->m_CurrentLevel.TimeScale = 1.0f;
    GameObject& domino = Domino({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(Body(domino).maxAngularVelocity(), 1.0f);
    Ball({0.0f, 0.8f, -1.0f}, {0.0f, 0.0f, 3.0f});

    const float threshold = GameSetting::AngleThreshold();
    float previousTilt = 0.0f;
    float highestSpin = 0.0f;
    const bool fell = FramesUntil(240, [&] {
        highestSpin = std::max(highestSpin, glm::length(Body(domino).angularVelocity()));
        if (Unit(domino).IsDown()) return true;
        previousTilt = Unit(domino).TiltDegrees();
        return false;
    });
    ASSERT_TRUE(fell);
    EXPECT_LE(previousTilt, threshold);
    EXPECT_GT(Unit(domino).TiltDegrees(), threshold);
    EXPECT_LT(Unit(domino).TiltDegrees(), threshold + 3.0f);
    EXPECT_LE(highestSpin, 1.0f + 1e-3f);
}

TEST_F(DominoFallTest, TheLevelsTimeScaleAmplifiesTheTippingOfAStruckDomino) {
    // The same gentle push, first unamplified, then with the level's factor 4.
    auto framesToFall = [&](float timeScale, float x, float* highestSpin) {
        manager->m_CurrentLevel.TimeScale = timeScale;
        GameObject& domino = Domino({x, 0.0f, 0.0f});
        Ball({x, 0.8f, -1.0f}, {0.0f, 0.0f, 2.0f});
        int frames = 0;
        *highestSpin = 0.0f;
        FramesUntil(600, [&] {
            ++frames;
            *highestSpin = std::max(*highestSpin, glm::length(Body(domino).angularVelocity()));
            return Unit(domino).IsDown();
        });
        EXPECT_TRUE(Unit(domino).IsDown()) << "time scale " << timeScale;
        return frames;
    };
    float plainSpin = 0.0f;
    float amplifiedSpin = 0.0f;
    const int plain = framesToFall(1.0f, 0.0f, &plainSpin);
    const int amplified = framesToFall(4.0f, 5.0f, &amplifiedSpin);
    EXPECT_LT(amplified, plain);
    // Amplified, the spin runs up against the level's limit.
    EXPECT_GT(amplifiedSpin, 0.9f * manager->m_CurrentLevel.MaxAngleSpeed);
    EXPECT_LE(amplifiedSpin, manager->m_CurrentLevel.MaxAngleSpeed + 1e-3f);
    EXPECT_LT(plainSpin, amplifiedSpin);
}

TEST_F(DominoFallTest, AFallenUnitNudgedBelowTheSpeedThresholdIsNeverCounted) {
    GameObject& piece = Domino({0.0f, 0.0f, 0.0f});
    Unit(piece).IsFallenUnit = true;
    Ball({0.0f, 0.8f, -1.0f}, {0.0f, 0.0f, 1.5f});

    float fastest = 0.0f;
    FramesUntil(240, [&] {
        fastest = std::max(fastest, glm::length(Body(piece).velocity()));
        return false;
    });
    EXPECT_TRUE(Unit(piece).IsCollision());  // struck, and so deaf to later contacts
    EXPECT_FALSE(Unit(piece).IsDown());
    EXPECT_LT(fastest, GameSetting::FallenThreshold());
    EXPECT_GT(Unit(piece).TiltDegrees(), GameSetting::AngleThreshold());  // tilted is not enough
    EXPECT_EQ(Unit(piece).CheckRequests(), 0);

    // Once it has tipped it is no longer amplified: a spin it picks up lying there dies
    // away instead of growing into a cartwheel at the spin limit.
    Body(piece).SetAngularVelocity({0.0f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_LT(glm::length(Body(piece).angularVelocity()), 1.0f);
}

TEST_F(DominoFallTest, AFallenUnitDroppingCountsOnceFastAndIsPushedDown) {
    // Created asleep, the piece hangs in the air until a piece touches it.
    GameObject& piece = Domino({0.0f, 20.0f, 0.0f});
    Unit(piece).IsFallenUnit = true;
    Frames(30);
    ASSERT_NEAR(piece.transform().position().y, 20.5f, 1e-3f);
    Ball({0.0f, 20.8f, -1.0f}, {0.0f, 0.0f, 2.0f}).GetComponent<Rigidbody>()->SetUseGravity(false);

    Vector3 previous{0.0f};
    const bool fell = FramesUntil(240, [&] {
        if (Unit(piece).IsDown()) return true;
        previous = Body(piece).velocity();
        return false;
    });
    ASSERT_TRUE(fell);
    // Counted on the first frame past the threshold, and at once pushed down (one more
    // step of gravity came in between).
    EXPECT_LE(glm::length(previous), GameSetting::FallenThreshold());
    EXPECT_GT(glm::length(previous), GameSetting::FallenThreshold() - 0.5f);
    EXPECT_NEAR(Body(piece).velocity().y, previous.y - DominoUnit::kFallenPushDown, 0.5f);
}

}  // namespace
}  // namespace tw::game::test
