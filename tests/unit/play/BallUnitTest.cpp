/*
 * Plays small levels with a real ball and checks how a shot bounces, shoves dominoes, fades, ends
 * and gets judged. Each test writes its level once into a function-local static, starts it, and
 * lets the ball come to rest. It then sets the ball going by Pull and Release, by Shoot, or by
 * giving its body a velocity. After that it steps frames until a condition holds and reads the
 * ball's flags and body along with the sounds, vibrations and results the fixture collected. Sixty
 * frames make a second, so the counts given to FramesUntil are time limits.
 */
#include <algorithm>

#include "GameManagerTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/LevelRest.h"

namespace tw::game::test {
namespace {

// Drops the height so that directions compare in the floor plane; a little vertical speed after a
// contact would otherwise turn the normalised vector.
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

class BallUnitPlay : public GameManagerTestScene {
protected:
    Rigidbody& Body() const { return *Ball().GetComponent<Rigidbody>(); }
    /// Lets the ball come to rest on the floor.
    void Settle() { Frames(20); }
};

TEST_F(BallUnitPlay, TheFirstWallContactLeavesExactlyAlongTheAimedReflection) {
    // A wall turned 20 degrees, to the right of the ball.
    static const std::string level =
        TestLevels::Write("Bank", LevelJson({0.0f, 0.0f, 0.0f})
                                      .Floor(30.0f, 30.0f, 0.0f)
                                      .Wall("Wall", {6.0f, 1.0f, 3.0f}, {0.5f, 2.0f, 20.0f}, 20.0f)
                                      .Text("Bank"));
    Start(Config(0, level));
    Settle();
    // The aim gains 0.35 in z for each 1 in x, so near the wall's x of 6 the ball is at about z
    // 2.1, well inside a wall 20 long centred on z 3.
    Pull(glm::normalize(Vector3{1.0f, 0.0f, 0.35f}));
    ASSERT_TRUE(controller->reflectDir);
    // Taken by value before Release, so the comparison uses the direction shown while aiming,
    // whatever letting go does to the optional.
    const Vector3 predicted = *controller->reflectDir;
    Release();
    // The frame of the wall contact is the first one moving back from the wall.
    ASSERT_TRUE(FramesUntil(120, [&] { return Body().velocity().x < 0.0f; }));
    const Vector3 leaving = glm::normalize(Flat(Body().velocity()));
    // Both vectors have length one, so the dot product is the cosine of the angle between them;
    // 1e-5 below 1 allows about 0.26 degrees.
    EXPECT_NEAR(glm::dot(leaving, glm::normalize(Flat(predicted))), 1.0f, 1e-5f);
    EXPECT_GT(glm::length(Body().velocity()), BallUnit::kSpentSpeed) << "the bounce keeps its speed";
    EXPECT_EQ(Count(sounds, "Common:bounce"), 1);
    EXPECT_NE(std::find(vibrations.begin(), vibrations.end(), 2), vibrations.end());
}

struct HeadOnCase {
    float speed;
    bool sounds;
};

class BallUnitHeadOn : public BallUnitPlay, public ::testing::WithParamInterface<HeadOnCase> {};

TEST_P(BallUnitHeadOn, AHeadOnBounceSoundsAndBuzzesByTheSpeedItCameInWith) {
    // Straight into a wall close by (the ball's friction slows it on the way): it leaves
    // at under half the speed it came in with.
    static const std::string level = TestLevels::Write(
        "HeadOn",
        LevelJson({0.0f, 0.0f, 0.0f}).Floor().Wall("Wall", {0.0f, 0.5f, 2.0f}, {6.0f, 1.0f, 0.5f}).Text("HeadOn"));
    Start(Config(0, level));
    Settle();
    // A body at rest may be asleep, so it is woken before it gets its speed. The wall's near face
    // is at z 1.75 (2 minus half of 0.5).
    Body().WakeUp();
    Body().SetVelocity({0.0f, 0.0f, GetParam().speed});
    ASSERT_TRUE(FramesUntil(180, [&] { return Body().velocity().z < 0.0f; }));
    EXPECT_LT(glm::length(Body().velocity()), BallUnit::kSpentSpeed) << "slow after the bounce either way";
    // Both cases leave slowly, so a rule that read the outgoing speed would treat them alike; one
    // sounds and the other stays silent only if the incoming speed decides.
    EXPECT_EQ(Count(sounds, "Common:bounce"), GetParam().sounds ? 1 : 0);
    EXPECT_EQ(std::count(vibrations.begin(), vibrations.end(), 2), GetParam().sounds ? 1 : 0);
}

// These are launch speeds. Friction takes some off before the wall, so the speed at the contact is
// lower than the number here.
INSTANTIATE_TEST_SUITE_P(Speeds, BallUnitHeadOn, ::testing::Values(HeadOnCase{10.0f, true}, HeadOnCase{4.8f, false}));

TEST_F(BallUnitPlay, AFirstContactWithADominoKeepsThePhysicalBounceAndShovesIt) {
    static const std::string level = TestLevels::Write("Single", LevelJson().Floor().Domino(0.0f, 0.0f).Text("Single"));
    Start(Config(0, level));
    Settle();
    Shoot({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(FramesUntil(60, [&] { return Ball().HasHitPiece(); }));
    DominoUnit& domino = *Dominoes().front();
    const Rigidbody& body = *domino.GetComponent<Rigidbody>();
    EXPECT_GT(body.velocity().z, GameSetting::PushForce()) << "pushed away from the ball";
    // A positive turn about x carries the up axis towards +z (x cross y is z), which is the way
    // the ball was going.
    EXPECT_GT(body.angularVelocity().x, 1.0f) << "and turned to tip away";
    EXPECT_LT(glm::length(Body().velocity()), GameSetting::BallSpeed() * 0.5f + 1e-3f)
        << "the ball lost half its speed";
    Frames(3);
    // The z part of the up axis is the sine of the lean that way, so 0.05 is about 2.9 degrees.
    EXPECT_GT(domino.transform().up().z, 0.05f) << "the top leans away from the ball";
    EXPECT_TRUE(FramesUntil(60, [&] { return domino.IsDown(); }));
}

TEST_F(BallUnitPlay, ABallThatHitsNothingAsksForTheCheckAndIsToldLostOnceItRollsToAStop) {
    // Walls all round: the ball bounces until its friction and drag slow it, then stops.
    static const std::string level =
        TestLevels::Write("Box", LevelJson({0.0f, 0.0f, 0.0f})
                                     .Floor(20.0f, 20.0f, 0.0f)
                                     .Wall("North", {0.0f, 0.5f, 5.25f}, {11.0f, 1.0f, 0.5f})
                                     .Wall("South", {0.0f, 0.5f, -5.25f}, {11.0f, 1.0f, 0.5f})
                                     .Wall("East", {5.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 11.0f})
                                     .Wall("West", {-5.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 11.0f})
                                     .Domino(8.0f, 8.0f)
                                     .Text("Box"));
    Start(Config(0, level));
    Settle();
    Shoot(glm::normalize(Vector3{1.0f, 0.0f, 0.2f}));
    ASSERT_TRUE(FramesUntil(900, [&] { return Ball().IsOver; }));
    // The domino stands at 8, 8, outside walls whose inner faces are 5 from the middle (5.25 minus
    // half of 0.5), so no bounce can reach it.
    EXPECT_FALSE(Ball().HasHitPiece());
    EXPECT_LT(glm::length(Body().velocity()), BallUnit::kSpentSpeed);
    EXPECT_TRUE(Ball().IsFade);
    // Read in the frame the shot was first seen to be over; both time bounds below count from
    // here.
    const double spent = Time::time();
    // A slow ball can still shove a domino over, so no loss is told while it moves; it
    // comes to a stop in a few seconds, well before the wait for rest runs out.
    ASSERT_TRUE(FramesUntil(60 * 12, [&] { return !results.empty(); }));
    EXPECT_FALSE(results.front());
    EXPECT_GE(resultTimes.front() - spent, GameManager::kCheckDelay - 1.0 / 60.0);
    EXPECT_LT(resultTimes.front() - spent, GameManager::kRestWaitLimit * 0.5) << "told once the ball stopped";
    EXPECT_LT(glm::length(Body().velocity()), LevelRest::kRestSpeed) << "at rest when told";
}

TEST_F(BallUnitPlay, ABallFallingOffTheFloorEndsItsShotInTheFinishZone) {
    static const std::string level =
        TestLevels::Write("Short", LevelJson().Floor(4.0f, 10.0f, -2.0f).Domino(1.5f, -6.0f).Finish().Text("Short"));
    Start(Config(0, level));
    Settle();
    Shoot({0.0f, 0.0f, 1.0f});
    // A shot is also over once the ball is slow, so height and speed are both read in the frame
    // the flag turns on, to tell which of the two ended it.
    ASSERT_TRUE(FramesUntil(120, [&] { return Ball().IsOver; }));
    EXPECT_LT(Ball().transform().position().y, 0.0f) << "over once it dropped into the zone";
    EXPECT_GT(glm::length(Body().velocity()), BallUnit::kSpentSpeed) << "still fast: the zone ended it";
    ASSERT_TRUE(FramesUntil(90, [&] { return !results.empty(); }));
    EXPECT_FALSE(results.front());
}

TEST_F(BallUnitPlay, ABallThatHitADominoLeavesTheCheckToTheDominoes) {
    static const std::string level =
        TestLevels::Write("Pair", LevelJson().Floor().Domino(0.0f, 0.0f).Domino(3.0f, 0.0f).Text("Pair"));
    Start(Config(0, level));
    Settle();
    Shoot({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(FramesUntil(300, [&] { return Ball().IsFade; }));
    EXPECT_TRUE(Ball().HasHitPiece());
    ASSERT_TRUE(FramesUntil(600, [&] { return !results.empty(); }));
    // Runs on past the result, so that a second check asked for by the ball would have time to
    // show up as another entry in results.
    Frames(200);
    EXPECT_FALSE(Ball().IsOver);
    ASSERT_EQ(results.size(), 1u) << "the fallen domino asked once";
    EXPECT_FALSE(results.front()) << "the other one stands";
}

TEST_F(BallUnitPlay, ASpentBallFadesOutOverOneSecond) {
    static const std::string level = TestLevels::Write("Single", LevelJson().Floor().Domino(0.0f, 0.0f).Text("Single"));
    Start(Config(0, level));
    Settle();
    MeshRenderer& look = *Ball().gameObject().GetComponentInChildren<MeshRenderer>();
    // The bounds below are fractions of this value, so the test holds for a material whose alpha
    // does not start at 1.
    const float opaque = look.material().color().a;
    Shoot({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(FramesUntil(300, [&] { return Ball().IsFade; }));
    EXPECT_EQ(look.material().shaderKind(), ShaderKind::Transparent);
    // Thirty frames are half of the second, so alpha should be near half of its start. Forty more
    // pass the sixtieth frame, and by then it must be exactly zero.
    Frames(30);
    EXPECT_GT(look.material().color().a, 0.3f * opaque);
    EXPECT_LT(look.material().color().a, 0.7f * opaque);
    Frames(40);
    EXPECT_EQ(look.material().color().a, 0.0f);
}

TEST_F(BallUnitPlay, ContactsBeforeTheShotAndFromFloorPiecesStartNoFall) {
    static const std::string level =
        TestLevels::Write("Apart", LevelJson().Floor().Domino(-3.0f, 2.0f).Domino(3.0f, 2.0f).Text("Apart"));
    Start(Config(0, level));
    Settle();
    // A piece dropped on the first domino while the level waits for its shot.
    GameObject& piece = runtime.world().CreateObject("Dropped", &Level().transform());
    piece.SetLayer(8);
    piece.transform().SetPosition(Dominoes()[0]->transform().position() + Vector3{0.0f, 1.5f, 0.0f});
    piece.AddComponent<BoxCollider>(Vector3{0.3f});
    piece.AddComponent<Rigidbody>();
    Frames(60);
    EXPECT_FALSE(Dominoes()[0]->IsCollision());
    // Removed before the shot, so that it cannot touch the domino again afterwards; what is left
    // to test is whether the old contact is remembered.
    runtime.world().Destroy(piece);

    // After the shot (away from both), a floor-layer box dropped on the second one.
    Shoot({0.0f, 0.0f, -1.0f});
    // No layer is set here, unlike on the piece above, and that is the difference under test.
    GameObject& slab = runtime.world().CreateObject("Slab", &Level().transform());
    slab.transform().SetPosition(Dominoes()[1]->transform().position() + Vector3{0.0f, 1.5f, 0.0f});
    slab.AddComponent<BoxCollider>(Vector3{0.3f});
    slab.AddComponent<Rigidbody>();
    Frames(60);
    // Shows that the shot is in play, so the contact was ignored for the box's layer and not
    // because the level was still waiting.
    EXPECT_FALSE(manager->IsGameOver());
    EXPECT_FALSE(Dominoes()[1]->IsCollision());
    EXPECT_FALSE(Dominoes()[0]->IsCollision()) << "its old contact does not count later either";
}

}  // namespace
}  // namespace tw::game::test
