/*
 * Checks which objects hear about contacts, how often, in what order and with what data. The tests
 * attach ContactLog components before running frames, then read the collisions and trigger entries
 * they recorded. A collision is reported to both sides, each seeing itself as the first party, so
 * normals and relative velocities are mirrored. A touch counts once until the pair separates, and
 * layer settings can stop it from happening at all. The last test has a hook that destroys objects
 * and changes velocities while contacts are being reported.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace tw::test {
namespace {

using ContactEvents = PhysicsScene;

TEST_F(ContactEvents, BallLandingOnBoxBeginsOneContactOnItsTopFace) {
    GameObject& box = StaticBox("Box", {0, 0, 0}, {4, 1, 4});  // top face at y = 0.5
    auto& boxLog = box.AddComponent<ContactLog>();
    // Placed off centre so that the contact's x and z can only match the ball's position, not the
    // box's origin.
    GameObject& ball = Ball("Ball", {0.3f, 3, -0.2f});
    auto& ballLog = ball.AddComponent<ContactLog>();

    Frames(120);  // lands within half a second, then rests

    // Exactly one entry, although the ball rests on the box for many more steps. The assertion
    // also guards the front() call below.
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    ASSERT_EQ(boxLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.collider, box.GetComponent<BoxCollider>());
    // The box has no Rigidbody, so the ball's record carries a null one; the box's record names
    // the ball's.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, &box);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& contact : hit.contacts) {
        EXPECT_NEAR(contact.point.y, 0.5f, 0.02f);
        EXPECT_NEAR(contact.point.x, 0.3f, 0.05f);
        EXPECT_NEAR(contact.point.z, -0.2f, 0.05f);
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f) << "points from the box towards the ball";
        EXPECT_EQ(contact.thisCollider, ball.GetComponent<SphereCollider>());
        EXPECT_EQ(contact.otherCollider, box.GetComponent<BoxCollider>());
    }
    // Dropped from 2.5 above the top face: about 7 units/s on arrival, falling.
    EXPECT_LT(hit.relativeVelocity.y, -6.0f);

    const Collision& seenByBox = boxLog.collisions.front();
    EXPECT_EQ(seenByBox.gameObject, &ball);
    EXPECT_EQ(seenByBox.rigidbody, ball.GetComponent<Rigidbody>());
    ASSERT_EQ(seenByBox.contacts.size(), hit.contacts.size());
    // The same contact from the other side: the normal and the relative velocity both change sign.
    EXPECT_NEAR(seenByBox.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(seenByBox.contacts.front().thisCollider, box.GetComponent<BoxCollider>());
    EXPECT_GT(seenByBox.relativeVelocity.y, 6.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f) << "rests on the top face";
}

// Each landing gives two entries, the side whose collider was created first coming first, and the
// pairs follow creation order as well. Names and positions would both sort A, B, C, so creating C
// first shows that neither decides the order.
TEST_F(ContactEvents, EventsComeInCreationOrderOfTheColliders) {
    std::vector<std::string> journal;
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20}).AddComponent<ContactLog>(&journal);
    // Dropped together, land in the same step.
    for (const char* name : {"C", "A", "B"}) {
        // Spaces the balls by letter: A at 0, B at 2, C at 4.
        const float x = static_cast<float>(name[0] - 'A') * 2.0f;
        Ball(name, {x, 2, 0}).AddComponent<ContactLog>(&journal);
    }
    Frames(90);
    EXPECT_EQ(journal, (std::vector<std::string>{"Floor<C", "C<Floor", "Floor<A", "A<Floor", "Floor<B", "B<Floor"}));
}

// The ball, of radius 0.25, overlaps the gate from z = 4.25 to 5.75, which is 1.5 units or about
// 30 steps at speed 3. All those steps must add up to one entry.
TEST_F(ContactEvents, BodyPassingThroughTriggerEntersOnceUntilItLeaves) {
    GameObject& gate = StaticBox("Gate", {0, 0, 5}, {2, 2, 1});
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    auto& body = *ball.GetComponent<Rigidbody>();
    // With gravity the ball would drop below the gate, which reaches down only to y = -1, before
    // getting there.
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 3});  // crosses the gate in about half a second

    Frames(180);
    EXPECT_GT(ball.transform().position().z, 8.0f) << "a trigger does not stop the ball";
    ASSERT_EQ(gateLog.triggers.size(), 1u);
    EXPECT_EQ(gateLog.triggers.front(), ball.GetComponent<SphereCollider>());
    ASSERT_EQ(ballLog.triggers.size(), 1u);
    EXPECT_EQ(ballLog.triggers.front(), gate.GetComponent<BoxCollider>());
    EXPECT_TRUE(gateLog.collisions.empty());

    // Back in front of the gate and through it again: a second entry.
    ball.transform().SetPosition({0, 0, 2});
    // The ball keeps its velocity through the teleport, so it crosses again without a new push.
    // This counts as a second entry because it had left the gate before.
    Frames(180);
    EXPECT_EQ(gateLog.triggers.size(), 2u);
    EXPECT_EQ(ballLog.triggers.size(), 2u);
}

// The zone spans y = 0 to 2 and the ball starts inside it, so the entry is reported without
// crossing an edge. Falling asleep must not end the overlap and start a new one.
TEST_F(ContactEvents, BodyRestingInsideTriggerEntersOnce) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& zone = StaticBox("Zone", {0, 1, 0}, {3, 2, 3});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    Ball("Ball", {0, 0.6f, 0});
    Frames(300);  // lands, rests and falls asleep inside
    EXPECT_EQ(zoneLog.triggers.size(), 1u);
}

// One touch reaches both the child that holds the collider and the parent that holds the
// Rigidbody, once each.
TEST_F(ContactEvents, ColliderOnChildReportsToItsObjectAndTheBodyObject) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10}).AddComponent<ContactLog>();
    GameObject& body = Object("Body", {0, 2, 0});
    body.AddComponent<Rigidbody>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    GameObject& foot = runtime.world().CreateObject("Foot", &body.transform());
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<BoxCollider>(Vector3{1, 0.2f, 1});
    auto& footLog = foot.AddComponent<ContactLog>();

    Frames(120);
    ASSERT_EQ(footLog.collisions.size(), 1u);
    ASSERT_EQ(bodyLog.collisions.size(), 1u);
    EXPECT_EQ(footLog.collisions.front().contacts.front().thisCollider, foot.GetComponent<BoxCollider>());
    // The foot's underside (0.6 below the body's origin) rests on the floor.
    EXPECT_NEAR(body.transform().position().y, 0.6f, 0.03f);
}

TEST_F(ContactEvents, LayersSetToIgnoreEachOtherPassThrough) {
    physics.SetLayerCollision(8, 9, LayerCollision::Ignore);
    // Asked with the layers swapped: the setting applies to the pair whichever way round it is
    // given.
    EXPECT_FALSE(physics.LayersCollide(9, 8));
    StaticBox("Ghostly", {0, 0, 0}, {4, 1, 4}, 8).AddComponent<ContactLog>();
    StaticBox("Solid", {0, -5, 0}, {4, 1, 4}, 0);
    GameObject& ball = Ball("Ball", {0, 3, 0});
    // Set before the first frame, so the ball never meets the upper box on its former layer.
    ball.SetLayer(9);
    auto& log = ball.AddComponent<ContactLog>();
    Frames(120);
    ASSERT_EQ(log.collisions.size(), 1u);
    EXPECT_EQ(log.collisions.front().gameObject->name(), "Solid");
    // The lower box's top is at -4.5, and the ball's radius adds 0.5.
    EXPECT_NEAR(ball.transform().position().y, -4.0f, 0.02f);

    // A layer changed on a body at rest counts within a few steps.
    ball.SetLayer(8);
    // The ball now shares no collisions with layer 0, so the contact already holding it up has to
    // be dropped.
    physics.SetLayerCollision(0, 8, LayerCollision::Ignore);
    Frames(60);
    EXPECT_LT(ball.transform().position().y, -6.0f) << "now falls through the solid box too";
}

/// Reacts to contacts the way game code does: destroys what it hits and speeds itself up.
class Smasher : public Behaviour {
    TW_COMPONENT(Smasher)
    void OnCollisionEnter(const Collision& collision) override {
        // The floor also causes contacts; checking the name keeps them from counting as a smash.
        if (collision.gameObject->name() == "Target") {
            // The object is gone as soon as this returns, so the collision's reference to it must
            // not be used afterwards.
            runtime().world().DestroyImmediate(*collision.gameObject);
            GetComponent<Rigidbody>()->SetVelocity({0, 10, 0});
            ++smashed;
        }
    }
    // Unlike the immediate call above, this leaves the object in place until the frame ends.
    void OnTriggerEnter(Collider& other) override { Destroy(other.gameObject()); }
    int smashed = 0;
};

// The ball falls 1.5 onto the target, which takes about 33 frames, and the hook sends it up at 10.
// The pickup's underside is at y = 4.5, within reach of that flight during the second run.
TEST_F(ContactEvents, HooksMayDestroyWhatTheyTouchAndChangeVelocities) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& target = DynamicBox("Target", {0, 0.5f, 0}, {1, 1, 1});
    auto& targetLog = target.AddComponent<ContactLog>();
    GameObject& smasher = Ball("Smasher", {0, 3, 0});
    auto& smash = smasher.AddComponent<Smasher>();
    GameObject& pickup = StaticBox("Pickup", {0, 5, 0}, {1, 1, 1});
    pickup.GetComponent<BoxCollider>()->SetTrigger(true);
    // Handles turn false once their object is destroyed, so they can be tested where the plain
    // references can no longer be used.
    Handle<GameObject> pickupHandle(pickup);
    Handle<GameObject> targetHandle(target);
    (void)targetLog;

    Frames(40);
    EXPECT_EQ(smash.smashed, 1);
    EXPECT_FALSE(targetHandle);
    EXPECT_GT(smasher.GetComponent<Rigidbody>()->velocity().y, 0.0f) << "bounced up by the hook";
    Frames(60);  // flies up through the pickup, which it destroys at the end of that frame
    EXPECT_FALSE(pickupHandle);
    // A ray query after both removals shows that the scene still answers.
    EXPECT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}).has_value());
}

}  // namespace
}  // namespace tw::test
