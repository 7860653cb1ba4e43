/*
 * Checks the aiming guide: a line on the floor from the ball through the level's way points, and a
 * hand that slides on screen to show the pull. Tests build a level by hand, pass it to
 * PlayGuide::Init and read back the line's points and the hand's place, size and opacity as frames
 * go by. Init is called again for replays and other levels, because what the guide shows depends
 * on the level it was last given and on whether its ball has been launched. The last test covers
 * the point-filling helper alone, without a scene.
 */
#include <vector>

#include <glm/geometric.hpp>

#include "SceneryTestScene.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/play/BallUnit.h"
#include "game/play/PlayGuide.h"

namespace tw::game::test {
namespace {

// The middle point is raised to 0.3 so that a line which followed the heights would be noticed.
const std::vector<Vector3> kWayPoints{{0.0f, 0.0f, 4.0f}, {2.0f, 0.3f, 8.0f}, {2.0f, 0.0f, 12.0f}};

class PlayGuideTest : public SceneryTestScene {
protected:
    // Members are set up in this order, so the camera is there before the guide is added.
    GameObject& camera = MainCamera();
    PlayGuide& guide = Object("Guide").AddComponent<PlayGuide>();

    /// A level as its template lays it out, with the ball added at its start.
    GameObject& Level(const std::vector<Vector3>& wayPoints, bool withGuide = true, const Vector3& origin = {}) {
        // The origin shifts the ball and the way points alike. Without a guide there is no
        // "GuidePoint" at all, while an empty list gives one that has no children; the guide has
        // to cope with both.
        GameObject& level = Object("Level", origin);
        Object("PlayerBall", origin + Vector3{0.0f, 0.55f, 0.0f}, &level.transform()).AddComponent<BallUnit>();
        if (withGuide) {
            GameObject& guidePoint = Object("GuidePoint", origin, &level.transform());
            for (const Vector3& point : wayPoints) Object("Point", origin + point, &guidePoint.transform());
        }
        return level;
    }
    const LineRenderer* Line() const { return guide.m_Line.Get(); }
    // Needs an existing hand, so assert guide.Im_Hand before the first use.
    GuideHandView& Hand() const { return *guide.Im_Hand.Get(); }
    Vector2 OnScreen(const Vector3& world) const {
        const Vector3 screen = camera.GetComponent<Camera>()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
};

TEST_F(PlayGuideTest, ThreeWayPointsDrawALineOfFourPointsOnTheFloorFromTheBall) {
    GameObject& level = Level(kWayPoints);
    PlayGuide::Init(level);

    ASSERT_NE(Line(), nullptr) << "made from Player/GuideLine";
    // One point for the ball and one per way point. Heights of 0.55, 0, 0.3 and 0 all become 0.2,
    // just above the floor.
    const std::vector<Vector3> expected{
        {0.0f, 0.2f, 0.0f}, {0.0f, 0.2f, 4.0f}, {2.0f, 0.2f, 8.0f}, {2.0f, 0.2f, 12.0f}};
    EXPECT_EQ(Line()->positions(), expected);
    EXPECT_TRUE(guide.IsHandShown());
}

TEST_F(PlayGuideTest, HandSlidesFromTheBallAwayFromTheFirstWayPointAndRepeats) {
    PlayGuide::Init(Level(kWayPoints));
    ASSERT_TRUE(guide.Im_Hand) << "made from Player/GuideHand";
    const Vector2 start = guide.handStart();
    const Vector2 end = guide.handEnd();
    EXPECT_NEAR(glm::distance(start, OnScreen({0.0f, 0.2f, 0.0f})), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(start, end), guide.m_MoveDistance, 1e-3f);
    // Taken at the line's height of 0.2, like the hand's start. A dot product of -1 then means the
    // hand moves exactly the other way.
    const Vector2 towardsWayPoint = glm::normalize(OnScreen({0.0f, 0.2f, 4.0f}) - start);
    EXPECT_NEAR(glm::dot(glm::normalize(end - start), towardsWayPoint), -1.0f, 1e-4f) << "the way to pull";

    // Resting at the ball.
    Frames(15);
    // Exact equality holds only during the rest, when nothing is interpolated yet.
    EXPECT_EQ(Hand().handPosition(), start);
    EXPECT_FLOAT_EQ(Hand().handScale(), 0.8f);
    EXPECT_FLOAT_EQ(Hand().handColor().a, 1.0f);

    // Half way through the slide (0.5 s rest + 1 s of 2 s), growing.
    Frames(75);
    const float halfWay = glm::distance(Hand().handPosition(), start);
    EXPECT_NEAR(halfWay, guide.m_MoveDistance / 2.0f, guide.m_MoveDistance * 0.05f);
    EXPECT_GT(Hand().handScale(), 0.9f);
    EXPECT_LT(Hand().handScale(), 1.1f);
    // The stand-in hand stands in the world right under that screen point.
    const auto* stand = dynamic_cast<GuideHandMesh*>(guide.Im_Hand.Get());
    ASSERT_NE(stand, nullptr);
    EXPECT_NEAR(glm::distance(OnScreen(stand->transform().position()), Hand().handPosition()), 0.0f, 0.5f);

    // The slide has ended; fading out at its far end.
    Frames(66);  // 2.6 s
    // 15 + 75 + 66 frames make 2.6 s, which is 0.1 s after the slide ended at 2.5 s. With 0.4 s of
    // the cycle left, the fade must have begun but not reached half.
    EXPECT_NEAR(glm::distance(Hand().handPosition(), end), 0.0f, 0.5f);
    EXPECT_LT(Hand().handColor().a, 0.9f);
    EXPECT_GT(Hand().handColor().a, 0.5f);

    // Next cycle (3 s each): back at the ball, small and opaque.
    Frames(30);  // 3.1 s
    // 3.1 s is 0.1 s into the second cycle, inside its opening rest, so the values must equal
    // those of the first rest.
    EXPECT_EQ(Hand().handPosition(), start);
    EXPECT_FLOAT_EQ(Hand().handScale(), 0.8f);
    EXPECT_FLOAT_EQ(Hand().handColor().a, 1.0f);
}

TEST_F(PlayGuideTest, FirstDragHidesTheHandForTheRestOfThatLevelOnly) {
    GameObject& level = Level(kWayPoints);
    PlayGuide::Init(level);
    ASSERT_TRUE(guide.IsHandShown());
    Frames(20);
    PlayGuide::HindHand();
    EXPECT_FALSE(guide.IsHandShown());
    EXPECT_EQ(Line()->positionCount(), 4) << "the line stays";

    Frames(200);  // more than a whole cycle of the unseen slide
    EXPECT_FALSE(guide.IsHandShown());
    // Init on a level whose hand was already dismissed must not bring it back; only another level
    // does.
    PlayGuide::Init(level);  // the camera settling on the same level
    EXPECT_FALSE(guide.IsHandShown());
    Frames(200);
    EXPECT_FALSE(guide.IsHandShown());

    // A replay is a fresh copy of the level with a ball not yet launched.
    GameObject& replay = Level(kWayPoints, true, {0.0f, 0.0f, 50.0f});
    // No frame runs before the next Init, so switching the old level off makes it inactive by
    // then, whenever the destruction takes effect.
    level.SetActive(false);
    tw::Destroy(level);
    PlayGuide::Init(replay);
    EXPECT_TRUE(guide.IsHandShown());
    EXPECT_EQ(Line()->positions().front(), (Vector3{0.0f, 0.2f, 50.0f}));
}

TEST_F(PlayGuideTest, NoGuideWithoutGuidePointWithoutWayPointsOrAfterTheLaunch) {
    GameObject& guided = Level(kWayPoints);
    GameObject& plain = Level({}, false);
    GameObject& empty = Level({}, true);
    GameObject& launched = Level(kWayPoints);
    // Marks the ball as launched without playing a shot.
    launched.GetComponentInChildren<BallUnit>()->IsShot = true;
    // The names only label a failed check in the loop below.
    plain.SetName("NoGuidePoint");
    empty.SetName("NoWayPoints");
    launched.SetName("Launched");

    for (GameObject* level : {&plain, &empty, &launched}) {
        // Each round first shows a full guide again. Otherwise the second and third levels would
        // pass merely because the one before had already cleared the hand and the line.
        PlayGuide::Init(guided);
        ASSERT_TRUE(guide.IsHandShown());
        ASSERT_EQ(Line()->positionCount(), 4);
        PlayGuide::Init(*level);
        EXPECT_FALSE(guide.IsHandShown()) << level->name();
        EXPECT_EQ(Line()->positionCount(), 0);
        Frames(60);
        EXPECT_FALSE(guide.IsHandShown()) << "its slide has stopped too";
    }
}

TEST_F(PlayGuideTest, GuideWithoutAnInstanceOrWithoutItsLevelIsQuiet) {
    PlayGuide::Init(nullptr);
    EXPECT_FALSE(guide.IsHandShown());
    tw::Destroy(guide.gameObject());
    Frames(1);
    EXPECT_EQ(PlayGuide::Instance, nullptr);
    // Nothing is left to inspect here; with the guide gone, both calls just have to return.
    PlayGuide::Init(Level(kWayPoints));
    PlayGuide::HindHand();
}

TEST_F(PlayGuideTest, GuideTakesItsLineAndHandWithItWhenRemoved) {
    PlayGuide::Init(Level(kWayPoints));
    // Handles are taken while the guide still exists, since neither it nor its members may be used
    // once it is destroyed.
    const Handle<GameObject> line = &guide.m_Line->gameObject();
    const Handle<Component> hand = guide.Im_Hand.component();
    ASSERT_TRUE(line);
    ASSERT_TRUE(hand);
    tw::Destroy(guide.gameObject());
    Frames(1);
    EXPECT_FALSE(line);
    EXPECT_FALSE(hand);
}

TEST(PlayGuidePoints, AddLinePointFillsInEvenPiecesOfAboutHalfAUnit) {
    struct Case {
        float length;
        size_t points;  ///< counting both ends
    };
    // A length of 3.2 needs 7 points, that is 6 pieces of about 0.53; 1.0 gives two pieces of 0.5.
    // Lengths of 0.4 and 0 are not divided and just get their end point.
    for (const Case& each : {Case{3.2f, 7}, Case{0.4f, 2}, Case{1.0f, 3}, Case{0.0f, 2}}) {
        std::vector<Vector3> line{{1.0f, 0.2f, 1.0f}};
        const Vector3 end{1.0f + each.length, 0.2f, 1.0f};
        PlayGuide::AddLinePoint(line, end);
        ASSERT_EQ(line.size(), each.points) << each.length;
        EXPECT_EQ(line.back(), end);
        // The size check above guarantees at least two points, so this never divides by zero. For
        // length 0 the piece is 0 and both points coincide.
        const float piece = each.length / static_cast<float>(line.size() - 1);
        for (size_t i = 1; i < line.size(); ++i) EXPECT_NEAR(glm::distance(line[i - 1], line[i]), piece, 1e-5f);
    }
    // An empty list has no start to fill in from, so only the given point is added.
    std::vector<Vector3> first;
    PlayGuide::AddLinePoint(first, {2.0f, 0.0f, 0.0f});
    EXPECT_EQ(first.size(), 1u);
}

}  // namespace
}  // namespace tw::game::test
