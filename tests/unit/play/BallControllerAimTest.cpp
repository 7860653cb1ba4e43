/*
 * Plays aiming and shooting in a running game scene by feeding pointer events to the input and
 * stepping frames. Pull drags the finger to the side opposite the wanted shot and holds it there;
 * Shoot also lets go. After the frames have run, the tests read the controller's direction and
 * bounce, the points of the aim line, and the drag point and drag line objects. Expected places
 * are given in level coordinates and converted with InLevel, while the ball and the line report
 * world positions.
 */
#include "GameManagerTestScene.h"
#include "engine/render/LineRenderer.h"

namespace tw::game::test {
namespace {

/// A level with one domino 3 units straight ahead of the ball and a wall 6 units
/// ahead on the right.
std::string AimLevel() {
    // Static, so the level is written once and shared by the tests. The wall is 0.5 thick around x
    // = 6.25, which puts its near face at x = 6.
    static const std::string name = TestLevels::Write("Aim", LevelJson({0.0f, 0.0f, 0.0f})
                                                                 .Floor(30.0f, 30.0f, 0.0f)
                                                                 .Domino(0.0f, 3.0f)
                                                                 .Wall("Wall", {6.25f, 1.0f, 0.0f}, {0.5f, 2.0f, 30.0f})
                                                                 .Text("Aim"));
    return name;
}

class BallControllerAim : public GameManagerTestScene {
protected:
    void SetUp() override {
        Start(Config(0, AimLevel()));
        // Let the ball settle on the floor before aiming.
        Frames(20);
    }
    // Returned by reference, which lets begin() and end() of two separate calls belong to the same
    // list.
    const std::vector<Vector3>& Line() const { return manager->m_LineRenderer->positions(); }
    Vector3 BallPosition() const { return Ball().transform().position(); }
};

TEST_F(BallControllerAim, PullingStraightDownAimsUpTheScreenAtTheDomino) {
    const Vector2 ball = BallOnScreen();
    Pull({0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(BallOnScreen().x, ball.x);
    EXPECT_LT(input.pointerPosition().y, ball.y) << "the finger is below the ball on the screen";
    EXPECT_NEAR(controller->shotDir.z, 1.0f, 1e-5f);
    EXPECT_NEAR(controller->shotDir.x, 0.0f, 1e-5f);

    ASSERT_FALSE(Line().empty());
    EXPECT_FALSE(controller->reflectDir) << "a piece ends the line without a bounce";
    EXPECT_EQ(Line().front(), BallPosition());
    const Vector3 end = Line().back();
    // The domino stands at z = 3 and its near face lies 0.075 closer to the ball.
    EXPECT_NEAR(end.z, InLevel({0.0f, 0.0f, 3.0f - 0.075f}).z, 1e-3f) << "at the domino's near face";
    EXPECT_NEAR(end.x, InLevel({}).x, 1e-4f);
    for (size_t i = 1; i < Line().size(); ++i) {
        EXPECT_LT(glm::distance(Line()[i - 1], Line()[i]), 1.0f) << "pieces of about half a unit";
    }
    EXPECT_TRUE(manager->m_DragPoint->activeSelf());
    EXPECT_TRUE(manager->m_DragLine->activeSelf());
}

TEST_F(BallControllerAim, AWallSixUnitsAwayBendsTheLineIntoAPartOfAtMostNine) {
    // Straight right: the ray meets the wall's face at x = 6.
    Pull({1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(controller->reflectDir);
    const Vector3 origin = BallPosition();
    const float radius = Ball().transform().localScale().x * 0.5f;
    // The line follows the ball's centre, which stops one radius short of the wall's face.
    const Vector3 contact{InLevel({6.0f - radius, 0.0f, 0.0f}).x, origin.y, origin.z};
    const auto bend = std::find_if(Line().begin(), Line().end(),
                                   [&](const Vector3& point) { return glm::distance(point, contact) < 1e-2f; });
    ASSERT_NE(bend, Line().end()) << "the bend sits where the ball would touch the wall";
    EXPECT_NEAR(controller->reflectDir->x, -1.0f, 1e-4f);
    // The part after the bend is straight, so the distance from the contact to the last point is
    // its whole length.
    const float reflected = glm::distance(contact, Line().back());
    EXPECT_LE(reflected, 9.0f + 1e-3f);
    EXPECT_NEAR(reflected, 9.0f, 1e-3f) << "nothing else on layer 0 lies on the way back";
}

TEST_F(BallControllerAim, AnAngledBankReflectsAboutTheWallNormal) {
    const Vector3 aim = glm::normalize(Vector3{1.0f, 0.0f, -0.6f});
    Pull(aim);
    ASSERT_TRUE(controller->reflectDir);
    // The wall's normal lies along x, so x changes sign and z is kept: an aim of about (0.857, 0,
    // -0.514) comes back as (-0.857, 0, -0.514).
    EXPECT_NEAR(controller->reflectDir->x, -aim.x, 2e-3f);
    EXPECT_NEAR(controller->reflectDir->z, aim.z, 2e-3f);
}

TEST(BallControllerLine, ASegmentOfThreePointTwoUnitsIsDrawnAsSixPieces) {
    BallController line;
    line.LinePoint.push_back({0.0f, 0.0f, 0.0f});
    line.AddLinePoint({0.0f, 0.0f, 3.2f});
    // 3.2 units hold six whole halves, so there are six equal pieces of about 0.533 and, with the
    // starting point, seven points.
    ASSERT_EQ(line.LinePoint.size(), 7u);
    EXPECT_FLOAT_EQ(line.LinePoint[1].z, 3.2f / 6.0f);
    EXPECT_FLOAT_EQ(line.LinePoint.back().z, 3.2f);

    BallController shortLine;
    // With no earlier point there is no segment to divide, so just the point itself is added.
    shortLine.AddLinePoint({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(shortLine.LinePoint.size(), 1u) << "the first point alone";
    shortLine.AddLinePoint({1.4f, 0.0f, 0.0f});
    EXPECT_EQ(shortLine.LinePoint.size(), 2u) << "under half a unit: no points between";
}

TEST_F(BallControllerAim, AReleaseFivePixelsFromTheBallDoesNotShootButStillVibrates) {
    const Vector2 ball = BallOnScreen();
    // The pointer events are spread over separate frames, so the controller sees the press, the
    // move and the release one after another.
    input.QueuePointer(PointerAction::Press, ball + Vector2{0.0f, -40.0f});
    Frames(1);
    input.QueuePointer(PointerAction::Move, ball + Vector2{0.0f, -5.0f});
    Frames(1);
    // Coming this close does not cancel the drag; the distance is judged on release.
    ASSERT_TRUE(controller->b_IsDrag);
    vibrations.clear();
    input.QueuePointer(PointerAction::Release, ball + Vector2{0.0f, -5.0f});
    Frames(1);
    EXPECT_FALSE(Ball().IsShot);
    EXPECT_TRUE(controller->enabled()) << "the player may aim again";
    // IsGameOver is true as long as no shot has been made and turns false with the shot, as the
    // next test shows.
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_FALSE(manager->m_DragPoint->activeSelf());
    EXPECT_FALSE(manager->m_DragLine->activeSelf());
    EXPECT_TRUE(Line().empty());
    EXPECT_EQ(vibrations, std::vector<int>{1});

    Shoot({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Ball().IsShot) << "a second pull shoots";
}

TEST_F(BallControllerAim, AShotLaunchesAtBallSpeedAndEndsAiming) {
    vibrations.clear();
    Shoot({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Ball().IsShot);
    EXPECT_FALSE(manager->IsGameOver());
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(vibrations.front(), 1);
    EXPECT_FALSE(manager->m_DragPoint->activeSelf());

    // A later pull does nothing: one shot a level.
    Frames(5);
    // Taken after five frames of flight, so the last check can prove that the ignored pull did not
    // stop the ball.
    const Vector3 moving = Ball().transform().position();
    Pull({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(controller->b_IsDrag);
    EXPECT_TRUE(Line().empty());
    EXPECT_GT(Ball().transform().position().z, moving.z);
}

TEST_F(BallControllerAim, TheDragPointFollowsTheFingerUpToTheDragFactor) {
    const Vector2 ball = BallOnScreen();
    Pull({0.0f, 0.0f, 1.0f}, 100.0f);
    const Vector3 near = manager->m_DragPoint->transform().position();
    EXPECT_NEAR(near.x, BallPosition().x, 1e-3f);
    EXPECT_LT(near.z, BallPosition().z - 0.5f) << "on the finger's side of the ball";
    EXPECT_NEAR(near.y, BallPosition().y, 1e-4f) << "at the ball's height";

    const Transform& stretch = manager->m_DragLine->transform();
    const float distance = glm::distance(manager->m_DragPoint->transform().position(), BallPosition());
    // At a scale of 1 the drag line covers kDragLineLength units, so this ratio makes it reach
    // exactly from the ball to the drag point.
    EXPECT_NEAR(stretch.localScale().z, distance / BallController::kDragLineLength, 2e-3f);
    EXPECT_NEAR(glm::dot(stretch.forward(), controller->shotDir), 1.0f, 1e-4f) << "it points the way of the shot";

    // Screen y grows upwards, so subtracting moves the finger further below the ball. This pull
    // and the next lie 1.5 and 3 times the drag factor away, both past the limit, and must give
    // the same point and length.
    input.QueuePointer(PointerAction::Move, ball - Vector2{0.0f, 1.5f * GameSetting::DragFactor()});
    Frames(1);
    const Vector3 held = manager->m_DragPoint->transform().position();
    EXPECT_LT(held.z, near.z);
    EXPECT_FLOAT_EQ(controller->dragLength, GameSetting::LineMaxLength());
    input.QueuePointer(PointerAction::Move, ball - Vector2{0.0f, 3.0f * GameSetting::DragFactor()});
    Frames(1);
    EXPECT_LT(glm::distance(manager->m_DragPoint->transform().position(), held), 1e-2f)
        << "never further than the drag factor from the ball";
    EXPECT_FLOAT_EQ(controller->dragLength, GameSetting::LineMaxLength());
}

}  // namespace
}  // namespace tw::game::test
