/*
 * Checks what Instantiate carries over from an object with physics components. Settings of the
 * body and its colliders are copied, including those on children, while velocities are left behind
 * and the copy starts from rest. The source is given distinctive values and then copied, and the
 * copy's components are read back. Sleeping works the same way: the start-asleep setting is
 * copied, and takes effect when the copy's first frame runs.
 */
#include "tests/unit/physics/PhysicsScene.h"

namespace tw::test {
namespace {

class PhysicsCopy : public PhysicsScene {};

TEST_F(PhysicsCopy, ACopyOfALiveBodyTakesEverySettingAndNoMotion) {
    // The two numbers differ, and so do the two combine modes, so a copy that swapped or dropped a
    // field would not compare equal.
    const PhysicsMaterial slippery{0.2f, 0.7f, MaterialCombine::Minimum, MaterialCombine::Maximum};
    GameObject& crate = Object("Crate", {0, 5, 0});
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetMass(3.0f);
    body.SetDrag(0.5f);
    body.SetAngularDrag(0.7f);
    body.SetUseGravity(false);
    body.SetMaxAngularVelocity(3.0f);
    body.SetMaxDepenetrationVelocity(4.0f);
    body.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto& sphere = crate.AddComponent<SphereCollider>(0.75f, Vector3{0, 0.25f, 0});
    sphere.SetMaterial(slippery);
    // The other two colliders sit on children, so the copy has to take in the whole hierarchy and
    // not just the root's components.
    GameObject& lid = runtime.world().CreateObject("Lid", &crate.transform());
    auto& box = lid.AddComponent<BoxCollider>(Vector3{1, 2, 3}, Vector3{0, 1, 0});
    box.SetTrigger(true);
    GameObject& floor = runtime.world().CreateObject("Floor", &crate.transform());
    auto& plane = floor.AddComponent<PlaneCollider>();
    plane.SetCenter({0, -1, 0});
    plane.SetTrigger(true);
    body.SetVelocity({2, 0, 0});
    body.SetAngularVelocity({0, 1, 0});
    // Lets the source really move first, so that zero velocities on the copy mean the motion was
    // dropped.
    Frames(2);

    GameObject& copy = runtime.world().Instantiate(crate, {10, 5, 0}, Quaternion{1, 0, 0, 0});
    const auto* copiedBody = copy.GetComponent<Rigidbody>();
    // Stops the test here if the component is missing, since the pointer is used right below.
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_FLOAT_EQ(copiedBody->mass(), 3.0f);
    EXPECT_FLOAT_EQ(copiedBody->drag(), 0.5f);
    EXPECT_FLOAT_EQ(copiedBody->angularDrag(), 0.7f);
    EXPECT_FALSE(copiedBody->useGravity());
    EXPECT_FLOAT_EQ(copiedBody->maxAngularVelocity(), 3.0f);
    EXPECT_FLOAT_EQ(copiedBody->maxDepenetrationVelocity(), 4.0f);
    EXPECT_EQ(copiedBody->constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(copiedBody->velocity(), Vector3(0.0f)) << "motion travelled with the copy";
    EXPECT_EQ(copiedBody->angularVelocity(), Vector3(0.0f));

    const auto* copiedSphere = copy.GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(copiedSphere->radius(), 0.75f);
    EXPECT_EQ(copiedSphere->center(), Vector3(0, 0.25f, 0));
    EXPECT_EQ(copiedSphere->material(), slippery);
    // Looked up from the copy's Transform, because the source has a child of the same name.
    const auto* copiedBox = copy.transform().Find("Lid")->gameObject().GetComponent<BoxCollider>();
    EXPECT_EQ(copiedBox->size(), Vector3(1, 2, 3));
    EXPECT_EQ(copiedBox->center(), Vector3(0, 1, 0));
    EXPECT_TRUE(copiedBox->isTrigger());
    const auto* copiedPlane = copy.transform().Find("Floor")->gameObject().GetComponent<PlaneCollider>();
    EXPECT_EQ(copiedPlane->center(), Vector3(0, -1, 0));
    EXPECT_TRUE(copiedPlane->isTrigger()) << "a collider's own fields are a plane's too";

    // The copy is a body of its own: it starts from rest where it was made.
    Frames(1);
    EXPECT_EQ(copiedBody->velocity(), Vector3(0.0f));
    // Drag of 0.5 over three steps only brings 2 down to about 1.95, so a value under 1 would mean
    // that copying disturbed the source.
    EXPECT_GT(body.velocity().x, 1.0f) << "the original lost its motion";
}

TEST_F(PhysicsCopy, AStartAsleepBodyCopiesAsleep) {
    GameObject& stack = StaticBox("Block", {0, 0.5f, 0}, Vector3{1.0f});
    // Adding a Rigidbody makes the static box a body. No floor is created, so a block that started
    // awake would begin to fall.
    stack.AddComponent<Rigidbody>().SetStartAsleep(true);
    // Copied before any frame has run, so the copy can only learn to sleep from the setting.
    GameObject& copy = runtime.world().Instantiate(stack, {3, 0.5f, 0}, Quaternion{1, 0, 0, 0});
    EXPECT_TRUE(copy.GetComponent<Rigidbody>()->startAsleep());
    Frames(1);
    EXPECT_TRUE(copy.GetComponent<Rigidbody>()->IsSleeping());
}

}  // namespace
}  // namespace tw::test
