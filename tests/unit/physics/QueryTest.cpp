/*
 * Checks rays, sphere casts and sphere overlaps against boxes, spheres and planes whose exact
 * distances can be worked out by hand. Each test builds a scene with the fixture's helpers,
 * queries it through the fixture's world or the static Physics calls, and compares collider,
 * distance and normal. Many run no frame at all, so queries have to see objects as soon as they
 * are created or turned. Expected values sit close to a limit on both sides, so a small error in
 * the geometry changes the result.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace tw::test {
namespace {

using Queries = PhysicsScene;

TEST_F(Queries, RayWithMaskPassesOtherLayersAndStopsAtTheWall) {
    GameObject& marker = StaticBox("Marker", {0, 0, 5}, {1, 1, 1}, 8);
    GameObject& wall = StaticBox("Wall", {0, 0, 10}, {4, 4, 1}, 0);

    // Mask 1 has bit 0 set, so it admits layer 0, the wall's, and leaves out the marker on layer
    // 8. The wall is 1 thick and centred at z = 10, so its near face is at 9.5.
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider>());
    EXPECT_EQ(hit->transform, &wall.transform());
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);

    // 257 is 256 + 1, bits 8 and 0, so both boxes can be hit and the nearer one wins: the marker's
    // face is at 5 - 0.5 = 4.5.
    auto both = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 257);
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->collider, marker.GetComponent<BoxCollider>());
    EXPECT_NEAR(both->distance, 4.5f, 1e-4f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.0f, 1).has_value()) << "the wall lies beyond the reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1 << 3).has_value());

    // The direction has length 2 here, and both boxes must still be found, the nearer one first.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 100.0f, kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, marker.GetComponent<BoxCollider>());
    EXPECT_EQ(all[1].collider, wall.GetComponent<BoxCollider>());
}

TEST_F(Queries, RaysMeetRotatedBoxesAndSpheresExactly) {
    GameObject& turned = StaticBox("Turned", {0, 0, 0}, {2, 2, 2});
    // Turned after its collider was added and with no frame in between, so the ray has to use the
    // present rotation.
    turned.transform().SetEulerAngles({0, 45, 0});
    GameObject& ball = Ball("Ball", {10, 0, 0}, 1.0f);
    ball.GetComponent<Rigidbody>()->SetKinematic(true);

    auto corner = physics.Raycast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(corner.has_value());
    // Turned by 45 degrees, the box of half-width 1 points an edge at the ray, sqrt(2) from its
    // centre: 5 - 1.414 = 3.586. Its bounding box would give the same distance, but an unturned
    // box would give 4.
    EXPECT_NEAR(corner->distance, 5.0f - std::sqrt(2.0f), 1e-4f) << "meets the box's edge";

    auto side = physics.Raycast({10, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->rigidbody, ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(side->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(side->normal.z, -1.0f, 1e-4f);

    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}).has_value()) << "a ray starting inside passes out";
}

TEST_F(Queries, TriggersAreIgnoredUnlessAsked) {
    GameObject& zone = StaticBox("Zone", {0, 0, 3}, {1, 1, 1});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    StaticBox("Wall", {0, 0, 6}, {1, 1, 1});
    // Both boxes lie on the ray, the zone's face at 2.5 and the wall's at 5.5. By default the
    // trigger is passed, so the farther wall is the answer.
    auto passing = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(passing.has_value());
    EXPECT_EQ(passing->collider->gameObject().name(), "Wall");
    auto stopping = physics.Raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(stopping.has_value());
    EXPECT_EQ(stopping->collider, zone.GetComponent<BoxCollider>());
    EXPECT_EQ(physics.OverlapSphere({0, 0, 3}, 0.1f).size(), 0u);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 3}, 0.1f, kAllLayers, QueryTriggers::Collide).size(), 1u);
}

TEST_F(Queries, OverlapSphereFindsExactlyTheShapesWithinItsRadius) {
    // Around a sphere of radius 2 at the origin: each shape's nearest surface lies just
    // inside or just outside it. A box turned 45 degrees has its bounding box inside
    // while its faces stay outside.
    struct Case {
        const char* name;
        Vector3 position;
        bool sphere;
        // Degrees about the y axis.
        float yaw;
        bool inside;
    };
    const Case cases[] = {
        {"SphereIn", {2.49f, 0, 0}, true, 0, true},  // surface at 1.99
        {"SphereOut", {-2.51f, 0, 0}, true, 0, false},
        {"BoxIn", {0, 0, 2.49f}, false, 0, true},  // face at 1.99
        {"BoxOut", {0, 0, -2.51f}, false, 0, false},
        {"CornerIn", {1.8f, 1.8f, 0}, false, 0, true},       // corner 1.84 away
        {"CornerOut", {2.0f, 2.0f, 0}, false, 0, false},     // corner 2.12 away, faces 1.5
        {"TurnedOut", {1.87f, 0, 1.87f}, false, 45, false},  // face 2.144 away, box corner inside
    };
    // Filled in the order of creation, since comparing vectors also compares the order of their
    // elements.
    std::vector<Collider*> expected;
    for (const Case& c : cases) {
        GameObject& object = Object(c.name, c.position);
        object.transform().SetEulerAngles({0, c.yaw, 0});
        // Both shapes reach 0.5 from their centre along an axis. For TurnedOut the centre is 1.87
        // * sqrt(2) = 2.645 away and the face 2.145, while the bounding box's corner is at (1.87 -
        // 0.707) * sqrt(2) = 1.645, so a test of bounds alone would wrongly include it.
        Collider* collider = c.sphere ? static_cast<Collider*>(&object.AddComponent<SphereCollider>(0.5f))
                                      : static_cast<Collider*>(&object.AddComponent<BoxCollider>(Vector3{1, 1, 1}));
        if (c.inside) expected.push_back(collider);
    }
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 2.0f), expected) << "in creation order";
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 2.0f, 1 << 4), std::vector<Collider*>{});
}

TEST_F(Queries, OverlapSphereSeesBodiesWhereTheLastStepLeftThem) {
    // Without gravity the ball keeps to the x axis: 30 units a second for 20/60 s is 10 units.
    physics.SetGravity({0, 0, 0});
    GameObject& ball = Ball("Ball", {0, 0, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({30, 0, 0});
    Frames(20);  // now at x = 10
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1.0f).empty());
    ASSERT_EQ(physics.OverlapSphere({10, 0, 0}, 1.0f).size(), 1u);
}

TEST_F(Queries, PlaneIsAnEndlessFloorSeenFromAbove) {
    GameObject& ground = Object("Ground", {0, 1, 0});
    auto& plane = ground.AddComponent<PlaneCollider>();
    GameObject& ball = Ball("Ball", {500, 3, -800});
    // Two seconds let the ball drop from y = 3 and settle. Its centre then rests one radius above
    // the plane, at 1 + 0.5.
    Frames(120);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.02f) << "rests on the plane far from its origin";

    // The slanted ray falls 4 units to y = 1 and drifts 0.4 along z on the way. The normal still
    // points straight up, as it belongs to the plane and not to the ray.
    auto down = physics.Raycast({-300, 5, 40}, {0, -1, 0.1f});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider, &plane);
    EXPECT_NEAR(down->point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-6f);
    EXPECT_FALSE(physics.Raycast({0, -2, 0}, {0, 1, 0}).has_value()) << "below it counts as inside";
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {1, 0, 0}).has_value()) << "parallel rays never meet it";
    // The centre is 0.9 above the plane, less than the radius of 1; at y = 2.1 the gap is 1.1 and
    // nothing is touched. The ball is too far away to count in either query.
    EXPECT_EQ(physics.OverlapSphere({7, 1.9f, 7}, 1.0f), std::vector<Collider*>{&plane});
    EXPECT_TRUE(physics.OverlapSphere({7, 2.1f, 7}, 1.0f).empty());
}

TEST_F(Queries, SphereCastStopsWhereTheSphereFirstTouches) {
    GameObject& wall = StaticBox("Wall", {0, 0, 10}, {4, 4, 1});
    auto hit = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider>());
    // The distance is how far the sphere's centre travels, not where the surfaces meet: the wall's
    // face at 9.5 less the radius 0.5 gives 9. A reach of 8 therefore ends short of the wall.
    EXPECT_NEAR(hit->distance, 9.0f, 0.02f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 8.0f).has_value());
}

}  // namespace
}  // namespace tw::test
