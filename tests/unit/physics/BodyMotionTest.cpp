/*
 * Checks how rigid bodies move against values worked out by hand. A typical test builds a few
 * objects with the fixture's helpers, sets a velocity, force or Transform, runs Frames, then reads
 * the body or its Transform back. Where gravity would blur the result it is switched off first, so
 * only the effect under test changes the velocity. The expected numbers rely on one frame
 * advancing the simulation by exactly one step of kDt. Several tests also cover the two-way link
 * between Transform and body: moves by the game go in before a step, and results are written back
 * after it.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"

namespace tw::test {
namespace {

using BodyMotion = PhysicsScene;

// Must equal the step that one Frames(1) advances; the drag, force and torque expectations are all
// multiples of it.
constexpr float kDt = 1.0f / 60.0f;

// After n steps the speed is 10 / (1 + drag * dt)^n. For drag 2 and 30 steps that is 10 /
// 1.0333^30, about 3.74, while a continuous decay would give 10 / e, about 3.68, so the tolerance
// tells the two apart.
TEST_F(BodyMotion, DragDividesVelocityByOnePlusDragTimesStepEachStep) {
    physics.SetGravity({0, 0, 0});
    struct Case {
        float drag;
        int steps;
    };
    // The zero-drag case is the control: its divisor is 1, so the speed must stay 10. A step count
    // above the 60 steps run below would never be compared, and the case would pass unchecked.
    const Case cases[] = {{0.0f, 30}, {0.5f, 60}, {2.0f, 30}, {10.0f, 20}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The balls start 5 apart on x and all travel along z, so they keep clear of each other.
        auto& body = *Ball("Ball" + std::to_string(i), {static_cast<float>(i) * 5.0f, 0, 0}).GetComponent<Rigidbody>();
        body.SetDrag(cases[i].drag);
        body.SetVelocity({0, 0, 10});
        bodies.push_back(&body);
    }
    for (int step = 1; step <= 60; ++step) {
        Frames(1);
        for (size_t i = 0; i < std::size(cases); ++i) {
            // All the bodies share a single run; each is compared only at the step its case names.
            if (step != cases[i].steps) continue;
            const float expected = 10.0f / std::pow(1.0f + cases[i].drag * kDt, static_cast<float>(step));
            // The tolerance is relative because the expected speeds differ widely: 10 without
            // drag, but about 0.46 for drag 10 after 20 steps.
            EXPECT_NEAR(bodies[i]->velocity().z, expected, expected * 1e-4f) << "drag " << cases[i].drag;
            EXPECT_FLOAT_EQ(bodies[i]->velocity().x, 0.0f);
        }
    }
}

// A spin above the limit is shortened to it without turning its axis, and a spin below a raised
// limit is left alone.
TEST_F(BodyMotion, AngularSpeedIsClampedToTheMaximum) {
    physics.SetGravity({0, 0, 0});
    auto& fast = *Ball("Fast", {0, 0, 0}).GetComponent<Rigidbody>();
    // Without angular drag, the clamp is the only thing that can slow the spin.
    fast.SetAngularDrag(0.0f);
    fast.SetAngularVelocity({0, 50, 0});
    auto& free = *Ball("Free", {5, 0, 0}).GetComponent<Rigidbody>();
    free.SetAngularDrag(0.0f);
    free.SetMaxAngularVelocity(100.0f);
    // The length is sqrt(30^2 + 40^2) = 50, half the limit set above, so it must survive whole.
    free.SetAngularVelocity({30, 0, 40});
    Frames(3);
    EXPECT_NEAR(glm::length(fast.angularVelocity()), Rigidbody::kDefaultMaxAngularVelocity, 1e-3f);
    EXPECT_NEAR(fast.angularVelocity().y, Rigidbody::kDefaultMaxAngularVelocity, 1e-3f) << "keeps its axis";
    EXPECT_NEAR(glm::length(free.angularVelocity()), 50.0f, 1e-2f) << "below its own limit";
}

// The same push of 6 gives mass 1 and mass 3 these speeds after one step: Force 0.1 and 0.033,
// Acceleration 0.1 and 0.1, Impulse 6 and 2, VelocityChange 6 and 6. Only Force and Acceleration
// are multiplied by the step length.
TEST_F(BodyMotion, ForceModesScaleByMassOrNot) {
    physics.SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float expectedForMassOne;  // velocity after one step from a push of 6
        bool scalesWithMass;
    };
    const Case cases[] = {{ForceMode::Force, 6.0f * kDt, true},
                          {ForceMode::Acceleration, 6.0f * kDt, false},
                          {ForceMode::Impulse, 6.0f, true},
                          {ForceMode::VelocityChange, 6.0f, false}};
    std::vector<std::pair<Rigidbody*, Rigidbody*>> pairs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Pairs stand 4 apart on x, with the heavy ball 10 away on z. The fastest ball covers 6 /
        // 60 = 0.1 in the single step, so none can touch.
        auto& light = *Ball("Light" + std::to_string(i), {static_cast<float>(i) * 4.0f, 0, 0}, 0.5f, 1.0f)
                           .GetComponent<Rigidbody>();
        auto& heavy = *Ball("Heavy" + std::to_string(i), {static_cast<float>(i) * 4.0f, 0, 10}, 0.5f, 3.0f)
                           .GetComponent<Rigidbody>();
        light.SetAngularDrag(0.0f);
        light.AddForce({6, 0, 0}, cases[i].mode);
        heavy.AddForce({6, 0, 0}, cases[i].mode);
        pairs.emplace_back(&light, &heavy);
    }
    Frames(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float expectedHeavy =
            cases[i].scalesWithMass ? cases[i].expectedForMassOne / 3.0f : cases[i].expectedForMassOne;
        EXPECT_NEAR(pairs[i].first->velocity().x, cases[i].expectedForMassOne, 1e-4f) << "mode " << i;
        EXPECT_NEAR(pairs[i].second->velocity().x, expectedHeavy, 1e-4f) << "mode " << i;
    }
}

// A solid ball's inertia is 0.4 * mass * radius^2, so 0.4 * 1 * 0.25 = 0.1 for the light one. A
// Force torque of 0.3 then gives 0.3 / 0.1 = 3 per second squared, which is 0.05 after one step;
// the heavy ball gets a third of that.
TEST_F(BodyMotion, TorqueModesScaleByInertiaOrNot) {
    physics.SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float torque;
        float expectedLight;  // spin after one step; a ball of radius 0.5 and mass 1 has inertia 0.1
        float expectedHeavy;  // mass 3, inertia 0.3
    };
    const Case cases[] = {{ForceMode::Force, 0.3f, 3.0f * kDt, 1.0f * kDt},
                          {ForceMode::Acceleration, 3.0f, 3.0f * kDt, 3.0f * kDt},
                          {ForceMode::Impulse, 0.3f, 3.0f, 1.0f},
                          {ForceMode::VelocityChange, 3.0f, 3.0f, 3.0f}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (float mass : {1.0f, 3.0f}) {
            // Earlier spinners stay in the scene while later ones are stepped, so each combination
            // of case and mass gets its own place: z is 4 for mass 1 and 12 for mass 3.
            auto& body =
                *Ball("Spinner", {static_cast<float>(i) * 4.0f, 0, mass * 4.0f}, 0.5f, mass).GetComponent<Rigidbody>();
            body.SetAngularDrag(0.0f);
            body.AddTorque({0, cases[i].torque, 0}, cases[i].mode);
            Frames(1);
            // The exact float comparison holds because mass is taken straight from the literals in
            // the loop.
            const float expected = mass == 1.0f ? cases[i].expectedLight : cases[i].expectedHeavy;
            EXPECT_NEAR(body.angularVelocity().y, expected, 1e-4f) << "mode " << i << ", mass " << mass;
        }
    }
}

// Gravity stays on here. Both copies come from one template, but only one is launched upwards, so
// state shared between them would show as both rising or both falling.
TEST_F(BodyMotion, CopiesOfATemplateBodyMoveOnTheirOwn) {
    Template ball("Ball");
    ball.root().AddComponent<SphereCollider>(0.5f);
    ball.root().AddComponent<Rigidbody>().SetDrag(1.0f);
    GameObject& high = runtime.world().Instantiate(ball.root(), {0, 10, 0}, Quaternion{1, 0, 0, 0});
    GameObject& low = runtime.world().Instantiate(ball.root(), {5, 2, 0}, Quaternion{1, 0, 0, 0});
    high.GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    Frames(10);
    EXPECT_GT(high.transform().position().y, 10.0f);
    EXPECT_LT(low.transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(high.GetComponent<Rigidbody>()->drag(), 1.0f);
    EXPECT_EQ(ball.root().transform().position(), Vector3(0.0f)) << "the template itself takes no part";
}

// The speed given is 12 * (1 - distance / 8), measured to the ball's centre: 9 at distance 2, 3 at
// distance 6, and nothing at 8.5.
TEST_F(BodyMotion, ExplosionFallsOffLinearlyToItsRadius) {
    physics.SetGravity({0, 0, 0});
    const Vector3 centre{0, 0, 0};
    auto& near = *Ball("Near", {2, 0, 0}).GetComponent<Rigidbody>();
    auto& far = *Ball("Far", {0, 0, -6}).GetComponent<Rigidbody>();
    auto& outside = *Ball("Outside", {0, 8.5f, 0}).GetComponent<Rigidbody>();
    // VelocityChange leaves out mass and step length, so the velocities can be read straight away
    // without running a frame.
    for (Rigidbody* body : {&near, &far, &outside})
        body->AddExplosionForce(12.0f, centre, 8.0f, 0.0f, ForceMode::VelocityChange);

    EXPECT_NEAR(near.velocity().x, 12.0f * (1.0f - 2.0f / 8.0f), 1e-4f);
    EXPECT_NEAR(far.velocity().z, -12.0f * (1.0f - 6.0f / 8.0f), 1e-4f);
    EXPECT_NEAR(glm::length(near.velocity()) / glm::length(far.velocity()), 3.0f, 1e-4f);
    EXPECT_NEAR(near.velocity().y, 0.0f, 1e-6f) << "no lift without an upwards modifier";
    EXPECT_EQ(outside.velocity(), Vector3(0.0f)) << "beyond the radius";
}

TEST_F(BodyMotion, TransformSetByTheGameTeleportsTheBodyAndKeepsItsVelocity) {
    physics.SetGravity({0, 0, 0});
    GameObject& ball = Ball("Ball", {0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity({1, 0, 0});
    Frames(6);
    EXPECT_NEAR(ball.transform().position().x, 0.1f, 1e-4f) << "written back after each step";
    // This also puts x back from 0.1 to 0. The next step has to start from here and add 1 / 60;
    // had the body kept its own position, x would be near 0.117 and y still 0.
    ball.transform().SetPosition({0, 5, 0});
    Frames(1);
    EXPECT_NEAR(body.position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(body.position().x, 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(BodyMotion, BodyUnderAParentIsWrittenInWorldSpaceAndMovesWithIt) {
    GameObject& level = Object("Level", {10, 0, 0});
    // The turn makes the parent's axes differ from the world's, so mixing up local and world space
    // in the write-back would put the crate in the wrong place.
    level.transform().SetEulerAngles({0, 90, 0});
    // Reaches from -20 to 20 on x, so it lies under the crate at x = 12, with its top at y = 0.
    StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& crate = runtime.world().CreateObject("Crate", &level.transform());
    crate.transform().SetLocalPosition({0, 3, 2});  // world (12, 3, 0): local +z is world +x
    crate.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    auto& body = crate.AddComponent<Rigidbody>();
    // The crate falls 2.5 to rest with its centre half its height above the floor; 1.5 seconds
    // leaves time to settle.
    Frames(90);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "fell onto the floor";
    EXPECT_NEAR(crate.transform().position().x, 12.0f, 0.01f);
    // The world position has been converted back through the parent: world x of 12 is 2 along the
    // parent's local z.
    EXPECT_NEAR(crate.transform().localPosition().z, 2.0f, 0.01f);

    const Vector3 before = body.position();
    level.transform().SetPosition({10, 0, 5});  // carries the resting crate along
    Frames(1);
    EXPECT_NEAR(body.position().z, before.z + 5.0f, 1e-4f);
    EXPECT_NEAR(body.position().x, before.x, 1e-4f);
}

// The pusher advances 0.05 a frame, or 3 units per second. Both boxes are 1 wide, so they meet
// when it reaches x = 1, at frame 20, and at the end the crate must be about 1 ahead of x = 3.
TEST_F(BodyMotion, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    physics.SetGravity({0, 0, 0});
    GameObject& pusher = DynamicBox("Pusher", {0, 0, 0}, {1, 1, 1});
    auto& pusherBody = *pusher.GetComponent<Rigidbody>();
    pusherBody.SetKinematic(true);
    GameObject& crate = DynamicBox("Crate", {2, 0, 0}, {1, 1, 1});
    for (int frame = 1; frame <= 60; ++frame) {
        pusher.transform().SetPosition({frame * 0.05f, 0, 0});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 3.0f) << "the Transform stays where the game put it";
    EXPECT_NEAR(pusherBody.position().x, 3.0f, 1e-5f);
    EXPECT_GT(crate.transform().position().x, 3.9f) << "pushed ahead of the kinematic body";

    // The other direction: a move asked of the body reaches the Transform with the next step.
    pusherBody.MovePosition({3, 2, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 2.0f);
}

// A collider on a child without a Rigidbody of its own belongs to the parent's body. Ray hits name
// the child's collider, but the body's Rigidbody and Transform.
TEST_F(BodyMotion, ChildColliderMovesWithItsBodyAndWithItsOwnTransform) {
    physics.SetGravity({0, 0, 0});
    GameObject& body = Object("Body", {0, 0, 0});
    body.AddComponent<SphereCollider>(0.5f);
    auto& rigidbody = body.AddComponent<Rigidbody>();
    GameObject& arm = runtime.world().CreateObject("Arm", &body.transform());
    arm.transform().SetLocalPosition({0, 0, 3});
    auto& armCollider = arm.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    rigidbody.SetVelocity({6, 0, 0});
    Frames(30);  // the body travels 3 along x

    auto down = physics.Raycast({3, 10, 3}, {0, -1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider, &armCollider);
    EXPECT_EQ(down->rigidbody, &rigidbody);
    EXPECT_EQ(down->transform, &body.transform());
    // From y = 10 down to the top of the box at 0.5.
    EXPECT_NEAR(down->distance, 9.5f, 1e-3f);
    EXPECT_EQ(armCollider.attachedRigidbody(), &rigidbody);
    EXPECT_FALSE(physics.Raycast({0, 10, 3}, {0, -1, 0}).has_value()) << "nothing left behind";

    // Moving the child on its own moves its collider too.
    arm.transform().SetLocalPosition({0, 2, 3});
    // The frame carries the child's new offset into the simulation. Meanwhile the body travels
    // another 6 / 60 = 0.1, hence the ray at x = 3.1; the box's top is now at 2 + 0.5.
    Frames(1);
    auto moved = physics.Raycast({3.1f, 10, 3}, {0, -1, 0});
    ASSERT_TRUE(moved.has_value());
    EXPECT_NEAR(moved->point.y, 2.5f, 1e-3f);
}

TEST_F(BodyMotion, BodiesMayStartAsleepAndWakeWhenHit) {
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& sleeper = DynamicBox("Sleeper", {0, 0.5f, 0}, {1, 1, 1});
    auto& sleeperBody = *sleeper.GetComponent<Rigidbody>();
    // Set before the first frame, so the body is already asleep after it instead of settling
    // first.
    sleeperBody.SetStartAsleep(true);
    Frames(1);
    EXPECT_TRUE(sleeperBody.IsSleeping());
    GameObject& ball = Ball("Ball", {-3, 0.5f, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    // Half a second at 8 units per second is up to 4 units of travel, enough to cross the gap and
    // shove the box.
    Frames(30);
    EXPECT_FALSE(sleeperBody.IsSleeping());
    EXPECT_GT(sleeper.transform().position().x, 0.1f);

    // Sleep and WakeUp act at once, with no frame between call and check, and Sleep also clears
    // the velocity.
    sleeperBody.Sleep();
    EXPECT_TRUE(sleeperBody.IsSleeping());
    EXPECT_EQ(sleeperBody.velocity(), Vector3(0.0f));
    sleeperBody.WakeUp();
    EXPECT_FALSE(sleeperBody.IsSleeping());
}

// The boxes overlap by 0.6. Clearing that in one step would take 36 units per second; at the limit
// of 0.6 a body may shift only 0.01 per step.
TEST_F(BodyMotion, OverlappingBodiesSeparateNoFasterThanTheirDepenetrationLimit) {
    physics.SetGravity({0, 0, 0});
    auto& slow = *DynamicBox("Slow", {0, 0, 0}, {1, 1, 1}).GetComponent<Rigidbody>();
    // Both boxes get the limit, so the result doesn't depend on how two different limits would be
    // combined.
    DynamicBox("SlowPartner", {0.4f, 0, 0}, {1, 1, 1}).GetComponent<Rigidbody>()->SetMaxDepenetrationVelocity(0.6f);
    slow.SetMaxDepenetrationVelocity(0.6f);
    Frames(1);
    EXPECT_LE(std::abs(slow.position().x), 0.6f * kDt + 1e-4f);
    EXPECT_LT(glm::length(slow.velocity()), 1.0f) << "pushed apart, not flung";
}

}  // namespace
}  // namespace tw::test
