/*
 * Drives the game manager through level starts and checks where the level copy, camera and ball
 * end up, and when the recorded start and settle signals come. A start places the new copy 50
 * units ahead of or behind the current one; the camera then jumps there or glides over several
 * frames, and the level left behind is destroyed on the way. The later tests cover what surrounds
 * a start: pending checks, stopped time, banner checks and the ball's skin. Objects are destroyed
 * at the end of a frame, so tests run one more frame before expecting a handle to be empty.
 */
#include <cmath>

#include "GameManagerTestScene.h"
#include "engine/render/Camera.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"

namespace tw::game::test {
namespace {

std::string SmallLevel() {
    // The static writes the level once per test process; later calls only return its name. Tests
    // can share it because each start makes its own copy.
    static const std::string name = TestLevels::Write("Small", LevelJson().Floor().Row(0.0f, 0.0f, 3).Text("Small"));
    return name;
}

class GameManagerFlow : public GameManagerTestScene {
protected:
    Vector3 CameraPosition() const { return Camera::main()->transform().position(); }
    float LevelZ() const { return Level().transform().position().z; }
};

TEST_F(GameManagerFlow, TheFirstRunStartsTheFurthestLevelAndRecordsItAsLastPlayed) {
    // The fixture's first frame started the shipped catalogue at the saved "LevelIndex" (0).
    EXPECT_EQ(manager->m_CurrentLevel.Index, 0);
    EXPECT_EQ(GameData::GetLevelLastPlay(), 0);
    EXPECT_EQ(manager->m_CurrentLevel.m_LevelObj, LevelSetting::Instance().levels.front().m_LevelObj);
    EXPECT_TRUE(controller->enabled()) << "the first level is playable at once";
}

TEST_F(GameManagerFlow, ALevelIsACopyOfItsTemplateWithTheBallAtBallPos) {
    Start(Config(0, SmallLevel()));
    GameObject& level = Level();
    EXPECT_EQ(level.name(), "Small");
    const Transform* ballPos = level.transform().Find("BallPos");
    ASSERT_NE(ballPos, nullptr);
    // The null test comes before the dereference, so a missing ball fails the assertion below
    // instead of crashing the run.
    GameObject* ball =
        level.transform().Find("PlayerBall") ? &level.transform().Find("PlayerBall")->gameObject() : nullptr;
    ASSERT_NE(ball, nullptr) << "the ball is a child of the level, named PlayerBall";
    EXPECT_EQ(ball->layer(), 8);
    EXPECT_FLOAT_EQ(ball->transform().position().x, ballPos->position().x);
    EXPECT_FLOAT_EQ(ball->transform().position().z, ballPos->position().z);
    // Placed just above the floor (radius + 0.05); one frame of falling later it is lower.
    const float radius = ball->transform().localScale().x * 0.5f;
    EXPECT_LT(ball->transform().position().y, radius + 0.05f + 1e-4f);
    EXPECT_GT(ball->transform().position().y, radius - 0.05f);
    // IsGameOver is also true before the shot, so on its own it does not mean that the level has
    // ended.
    EXPECT_TRUE(manager->IsGameOver()) << "waiting for the shot";
    EXPECT_EQ(manager->CurrentDiamond(), 20);
    EXPECT_EQ(manager->CurrentKey(), 0);
}

TEST_F(GameManagerFlow, AReplayPlacesAFreshCopyFiftyUnitsOnAndSkipsTheGlide) {
    Start(Config(2, SmallLevel()));
    // A handle turns false once its object is destroyed, which a plain reference could not show
    // later in the test.
    const Handle<GameObject> first = manager->m_NowLevel;
    const float firstZ = LevelZ();
    manager->AddDiamond();
    manager->AddKey();
    starts.clear();
    settled.clear();

    // Glide is asked for, yet starting the index already being played counts as a replay, which
    // moves the camera at once.
    manager->StartLevel(manager->m_CurrentLevel, ELevelMove::Glide);
    EXPECT_NE(manager->m_NowLevel, first) << "a fresh copy";
    EXPECT_FLOAT_EQ(LevelZ(), firstZ + 50.0f);
    EXPECT_FALSE(first->activeSelf()) << "the old copy is gone from the scene at once";
    const Vector3 expected = Level().transform().position() + manager->m_CameraPosDir;
    EXPECT_FLOAT_EQ(CameraPosition().z, expected.z) << "no glide: the camera is there already";
    EXPECT_FLOAT_EQ(CameraPosition().y, expected.y);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(settled.size(), 1u);
    // The diamond and key added above are dropped: a replay goes back to the starting counts.
    EXPECT_EQ(manager->CurrentDiamond(), 20);
    EXPECT_EQ(manager->CurrentKey(), 0);
    Frames(1);
    EXPECT_FALSE(first) << "destroyed at the end of the frame";
    EXPECT_EQ(manager->m_LastLevel, manager->m_NowLevel);
}

TEST_F(GameManagerFlow, TheNextLevelGlidesInAndBecomesPlayableOnTheWay) {
    Start(Config(0, SmallLevel()));
    const Handle<GameObject> left = manager->m_NowLevel;
    const float leftZ = LevelZ();
    manager->StartLevel(Config(1, SmallLevel()), ELevelMove::Glide);
    EXPECT_FLOAT_EQ(LevelZ(), leftZ + 50.0f);
    EXPECT_FALSE(controller->enabled()) << "not playable while far away";
    // Taken before any frame runs: the camera's goal is the new level's position plus a fixed
    // offset.
    const Vector3 target = Level().transform().position() + manager->m_CameraPosDir;

    // Each frame closes 5/60 of the distance: 50 units shrink below 25 in the 8th frame
    // (counting the step StartLevel takes at once).
    int frames = 0;
    FramesUntil(60, [&] {
        ++frames;
        return !starts.empty();
    });
    // After 7 steps 50 * (55/60)^7 = 27.2 units are left, after 8 steps 24.9. StartLevel took the
    // first step itself, so 7 frames remain.
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(controller->enabled());
    // The start signal comes about halfway, the settled signal only when the camera has arrived.
    EXPECT_TRUE(settled.empty());
    Frames(1);
    EXPECT_FALSE(left) << "the level left is removed once the new one is playable";

    ASSERT_TRUE(FramesUntil(200, [&] { return !settled.empty(); }));
    // Steps that close a share of the distance only come ever nearer, so exact equality needs a
    // final snap onto the target.
    EXPECT_EQ(CameraPosition(), target) << "the glide ends exactly on the target";
    const Color theme = manager->m_CurrentLevel.m_ThemeColor;
    EXPECT_EQ(Camera::main()->backgroundColor(), theme);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(GameManagerFlow, ALowerIndexLiesBehindAndTheCameraGlidesBackwards) {
    Start(Config(3, SmallLevel()));
    const float fromZ = LevelZ();
    const float cameraFrom = CameraPosition().z;
    manager->StartLevel(Config(1, SmallLevel()), ELevelMove::Glide);
    EXPECT_FLOAT_EQ(LevelZ(), fromZ - 50.0f);
    // Read after StartLevel has returned without running a frame, so the difference from
    // cameraFrom is the step taken inside the call.
    float last = CameraPosition().z;
    EXPECT_LT(last, cameraFrom) << "moving already";
    bool alwaysBack = true;
    FramesUntil(200, [&] {
        alwaysBack = alwaysBack && CameraPosition().z <= last;
        last = CameraPosition().z;
        return !settled.empty();
    });
    EXPECT_TRUE(alwaysBack);
    EXPECT_FLOAT_EQ(CameraPosition().z, cameraFrom - 50.0f);
}

TEST_F(GameManagerFlow, ForceMoveJumpsTheCameraToAFarLevel) {
    Start(Config(0, SmallLevel()));
    manager->StartLevel(Config(4, SmallLevel()), ELevelMove::Jump);
    EXPECT_EQ(CameraPosition(), Level().transform().position() + manager->m_CameraPosDir);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(controller->enabled());
}

// Three levels are in play here. The second start, made mid-glide, must drop the oldest at once
// and keep the half-entered one until the third becomes playable.
TEST_F(GameManagerFlow, StartingALevelMidGlideLeavesNoLevelBehind) {
    Start(Config(0, SmallLevel()));
    const Handle<GameObject> oldest = manager->m_NowLevel;
    manager->StartLevel(Config(1, SmallLevel()), ELevelMove::Glide);
    const Handle<GameObject> entering = manager->m_NowLevel;
    Frames(2);
    manager->StartLevel(Config(2, SmallLevel()), ELevelMove::Glide);
    Frames(1);
    EXPECT_FALSE(oldest);
    EXPECT_TRUE(entering) << "the level being entered is the one left now";
    ASSERT_TRUE(FramesUntil(200, [&] { return !settled.empty(); }));
    Frames(1);
    EXPECT_FALSE(entering);
    int levels = 0;
    // Copies are world roots named after their template, and the three starts share one template,
    // so a forgotten copy would raise this count above 1.
    for (GameObject* root : runtime.world().roots()) levels += root->name() == "Small" ? 1 : 0;
    EXPECT_EQ(levels, 1);
}

TEST_F(GameManagerFlow, AStartCancelsThePendingCheckAndSounds) {
    Start(Config(0, SmallLevel()));
    manager->CheckDominoAllDown();
    manager->PlayDominoSound();
    Start(Config(0, SmallLevel()));
    // 90 frames are 1.5 seconds, longer than the one-second check delay, so a request that
    // outlived the restart would have given a result by now.
    Frames(90);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(manager->m_DominoSoundCount, 0);
}

TEST_F(GameManagerFlow, TimeStoppedForAVideoComesBackWithAHeldKey) {
    Time::SetTimeScale(0.0f);
    // Without a key the time scale stays at 0, which shows that the key below is what restores it.
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    input.QueueKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerFlow, TheBannerIsCheckedEveryTwoSecondsOnlyWhileAllowed) {
    EXPECT_TRUE(manager->IsInvoking("OnBannerShow"));
    manager->HideBannerAds();
    EXPECT_FALSE(manager->b_ShowBanner);
    manager->ShowBannerAds();
    EXPECT_TRUE(manager->b_ShowBanner);
    // Checks two seconds apart are 120 frames apart, so 130 frames take in at least one.
    Frames(130);  // the desktop bridge has no banner: the checks run and change nothing
    EXPECT_TRUE(manager->IsInvoking("OnBannerShow"));
}

TEST_F(GameManagerFlow, TheBallChangesItsLookOnlyForAnotherSkin) {
    Start(Config(0, SmallLevel()));
    BallUnit& ball = Ball();
    GameObject* model = ball.Model();
    ASSERT_NE(model, nullptr);
    manager->UpdateBallSkin();
    EXPECT_EQ(ball.Model(), model) << "the same skin keeps its model";

    GameData::SetSkinUse("Skin_03");
    manager->UpdateBallSkin();
    EXPECT_NE(ball.Model(), model);
    EXPECT_EQ(ball.SkinKey(), "Skin_03");
    Frames(1);
    int models = 0;
    // Counts active children, so this relies on the ball having no other active child than its
    // model.
    for (const Transform* child : ball.transform().children()) models += child->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(models, 1) << "the old model is gone";
}

}  // namespace
}  // namespace tw::game::test
