/*
 * Checks three components that turn or place objects: AutoRotate, ForceUpDirect and
 * GridRotateAround. The first two work as frames run, so their tests step the runtime and then
 * compare direction vectors instead of angles, which can describe one rotation in several ways.
 * The grid tests call GridItem directly and run no frames, since the layout is done within that
 * call.
 */
#include <glm/geometric.hpp>

#include "SceneryTestScene.h"
#include "engine/core/Transform.h"
#include "game/play/AutoRotate.h"
#include "game/play/ForceUpDirect.h"
#include "game/play/GridRotateAround.h"

namespace tw::game::test {
namespace {

using SceneryMotion = SceneryTestScene;

// Compares axis by axis, so a failure shows which one is off. The tolerance absorbs the float
// error that many small turns add up to.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SceneryMotion, AutoRotateSpinsAboutTheObjectsOwnAxes) {
    GameObject& upright = Object("Upright");
    upright.AddComponent<AutoRotate>().speed = Vector3{0.0f, 90.0f, 0.0f};
    // Lying on its side: its own up axis is the world's -x.
    GameObject& lying = Object("Lying");
    lying.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    lying.AddComponent<AutoRotate>().speed = Vector3{0.0f, 90.0f, 0.0f};

    Frames(10, 0.1);  // one second: a quarter turn
    ExpectNear(upright.transform().forward(), {1.0f, 0.0f, 0.0f});
    // The spin axis is the object's own up, so up stays where it was and only forward swings, here
    // to the world's up.
    ExpectNear(lying.transform().up(), {-1.0f, 0.0f, 0.0f});
    ExpectNear(lying.transform().forward(), {0.0f, 1.0f, 0.0f});
}

TEST_F(SceneryMotion, ForceUpDirectStandsUpStraightAndKeepsItsHeading) {
    GameObject& ball = Object("Ball");
    // The parent tumbles about two axes at once, so the face would lean with it if nothing set it
    // upright after each frame.
    ball.AddComponent<AutoRotate>().speed = Vector3{200.0f, 0.0f, 70.0f};
    GameObject& face = Object("Face", {0.0f, 0.0f, 0.0f}, &ball.transform());
    face.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    face.AddComponent<ForceUpDirect>();

    for (int frame = 0; frame < 20; ++frame) {
        Frames(1, 0.05);
        ExpectNear(face.transform().up(), {0.0f, 1.0f, 0.0f});
    }

    // This parent is already upright, so there is no lean to take out and the heading must come
    // through unchanged.
    GameObject& turned = Object("Turned");
    turned.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    GameObject& flag = Object("Flag", {0.0f, 0.0f, 0.0f}, &turned.transform());
    flag.AddComponent<ForceUpDirect>();
    const Vector3 heading = flag.transform().forward();
    Frames(2);
    ExpectNear(flag.transform().forward(), heading);
}

class GridLayout : public SceneryMotion, public ::testing::WithParamInterface<bool> {};

TEST_P(GridLayout, GridItemSpreadsTheChildrenEvenlyRoundTheCentre) {
    const bool resetRotate = GetParam();
    GameObject& centre = Object("Centre", {0.0f, -2.0f, 0.0f});
    GameObject& ring = Object("Ring");
    for (int i = 0; i < 4; ++i) {
        GameObject& child = Object("Item" + std::to_string(i), {0.0f, 0.0f, 0.0f}, &ring.transform());
        child.transform().SetLocalPosition({5.0f, 7.0f, 1.0f});  // reset by the layout
    }
    GridRotateAround& grid = ring.AddComponent<GridRotateAround>();
    grid.Center = &centre;
    grid.SpaceAngle = 90.0f;
    grid.ResetRotate = resetRotate;

    grid.GridItem();
    // The ring's origin lies 2 above the centre, so the radius is 2. Child 0 stays there and each
    // later child is 90 degrees further round: child 1 at x = -2 level with the centre, child 2
    // below it at y = -4, child 3 at x = 2.
    const Vector3 expected[] = {{0.0f, 0.0f, 0.0f}, {-2.0f, -2.0f, 0.0f}, {0.0f, -4.0f, 0.0f}, {2.0f, -2.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        const Transform& child = *ring.transform().GetChild(i);
        ExpectNear(child.position(), expected[i]);
        const Vector3 up = child.up();
        // The setting changes the children's rotation, not their places. Without the reset, child
        // 1 lies at (-2, 0, 0) from the centre, so its up is -x.
        if (resetRotate) {
            ExpectNear(up, {0.0f, 1.0f, 0.0f});
        } else {
            // Turned with its place, so it keeps facing away from the centre.
            ExpectNear(up, glm::normalize(child.position() - centre.transform().position()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ResetRotate, GridLayout, ::testing::Bool());

// Center stays unset here, and the child must keep its own local position instead of being reset
// as in the layout above.
TEST_F(SceneryMotion, GridItemWithoutACentreLeavesTheChildrenAlone) {
    GameObject& ring = Object("Ring");
    GameObject& child = Object("Item", {0.0f, 0.0f, 0.0f}, &ring.transform());
    child.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    ring.AddComponent<GridRotateAround>().GridItem();
    ExpectNear(child.transform().localPosition(), {1.0f, 2.0f, 3.0f});
}

}  // namespace
}  // namespace tw::game::test
