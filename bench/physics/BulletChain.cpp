// The baseline: the same chain written straight against Bullet, with the settings our
// runtime gives Bullet (averaged friction, sleep thresholds, angular drag, spin limit),
// so that the difference between the two is what our layer costs.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <memory>
#include <vector>

#include "DominoChain.h"

namespace tw::bench {

namespace {

// Replaces Bullet's own rule, which multiplies the two values. Two surfaces of 0.6 give 0.6 here,
// where the product would be 0.36.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}

// Bullet would multiply here too. No body below sets a restitution, so both inputs are Bullet's
// default of 0.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

constexpr float kMaxAngularSpeed = 7.0f;

// Bullet calls this at the end of each internal step, after it has moved the bodies, so the limit
// acts on the spin carried into the next step.
void ClampSpin(btDynamicsWorld* world, btScalar) {
    auto& bodies = static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        // Bullet keeps kinematic bodies in its non-static list, so frozen dominoes turn up here
        // and are skipped along with the sleeping ones.
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        const btVector3 spin = body->getAngularVelocity();
        const btScalar squared = spin.length2();
        // Comparing squares leaves the root to the bodies over the limit. A spin of 14 gives 196
        // against 49 and is scaled by 7 / 14, which keeps its axis.
        if (squared > kMaxAngularSpeed * kMaxAngularSpeed)
            body->setAngularVelocity(spin * (kMaxAngularSpeed / std::sqrt(squared)));
    }
}

// An angular drag of 0.05, the runtime's default, as Bullet damping at 60 Hz.
btScalar AngularDamping() { return static_cast<btScalar>(1.0 - std::pow(1.0 + 0.05 / 60.0, -60.0)); }

}  // namespace

ChainResult RunChainOnBullet(const ChainScene& scene) {
    // Both callbacks are Bullet globals: they apply to every world in the process and stay set
    // after this function returns.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bounding boxes are refreshed for active bodies only, so the sleeping part of the row adds no
    // such work to a step.
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&ClampSpin);

    ChainResult result;
    const auto loadStart = Clock::now();
    btStaticPlaneShape planeShape(btVector3(0, 1, 0), 0);
    // A mass of 0 makes the floor a static body.
    btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &planeShape);
    floorInfo.m_friction = scene.friction;
    btRigidBody floor(floorInfo);
    world.addRigidBody(&floor);

    // Bullet takes half extents. The dominoes share this one shape, so it has to outlive them.
    btBoxShape dominoShape(btVector3(scene.width / 2, scene.height / 2, scene.thickness / 2));
    btVector3 dominoInertia;
    dominoShape.calculateLocalInertia(scene.mass, dominoInertia);
    std::vector<std::unique_ptr<btRigidBody>> dominoes;
    for (int i = 0; i < scene.dominoes; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(scene.mass, nullptr, &dominoShape, dominoInertia);
        info.m_startWorldTransform.setOrigin(btVector3(0, scene.height / 2, scene.spacing * static_cast<float>(i)));
        info.m_friction = scene.friction;
        info.m_angularDamping = AngularDamping();
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.15f;
        dominoes.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(dominoes.back().get());
        // The row starts asleep, and a domino joins the simulation once an awake body touches it.
        dominoes.back()->setActivationState(ISLAND_SLEEPING);
    }
    btSphereShape ballShape(scene.ballRadius);
    btVector3 ballInertia;
    ballShape.calculateLocalInertia(1.0f, ballInertia);
    btRigidBody::btRigidBodyConstructionInfo ballInfo(1.0f, nullptr, &ballShape, ballInertia);
    ballInfo.m_startWorldTransform.setOrigin(btVector3(0, scene.ballHeight, scene.ballStart));
    ballInfo.m_friction = scene.friction;
    ballInfo.m_angularDamping = AngularDamping();
    ballInfo.m_linearSleepingThreshold = 0.1f;
    ballInfo.m_angularSleepingThreshold = 0.15f;
    btRigidBody ball(ballInfo);
    world.addRigidBody(&ball);
    // With 0 substeps allowed, Bullet advances once by exactly the time given instead of splitting
    // it into fixed ticks.
    world.stepSimulation(1.0f / 60.0f, 0);  // the warm-up step
    result.loadMilliseconds = Milliseconds(loadStart, Clock::now());

    ball.setLinearVelocity(btVector3(0, 0, scene.ballSpeed));
    // Setting a velocity does not wake a Bullet body, so the ball is activated explicitly.
    ball.activate(true);
    std::vector<char> frozen(static_cast<size_t>(scene.dominoes), 0);
    const float cosTilt = scene.cosFreezeTilt();
    double total = 0.0;
    while (result.steps < scene.steps()) {
        const auto start = Clock::now();
        const double cpuStart = ThreadMilliseconds();
        world.stepSimulation(1.0f / 60.0f, 0);
        for (size_t i = 0; i < dominoes.size(); ++i) {
            btRigidBody& body = *dominoes[i];
            if (frozen[i] || !body.isActive()) continue;
            // The y part of the domino's own up axis: 1 when standing, 0 when lying flat. At the
            // default 10 degrees the limit is about 0.985.
            const float upright = body.getWorldTransform().getBasis().getColumn(1).y();
            if (upright < cosTilt && body.getLinearVelocity().length() < scene.freezeSpeed &&
                body.getAngularVelocity().length() < scene.freezeSpin) {
                // Kinematic and asleep for good; re-added so that Bullet pairs it afresh.
                world.removeRigidBody(&body);
                // A mass of 0 makes Bullet set the static flag, which the next statement clears in
                // favour of the kinematic one.
                body.setMassProps(0, btVector3(0, 0, 0));
                body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                world.addRigidBody(&body);
                body.setActivationState(ISLAND_SLEEPING);
                frozen[i] = 1;
                ++result.frozen;
            }
        }
        const double milliseconds = Milliseconds(start, Clock::now());
        result.frameWorstCpuMilliseconds = std::max(result.frameWorstCpuMilliseconds, ThreadMilliseconds() - cpuStart);
        total += milliseconds;
        result.stepWorstMilliseconds = std::max(result.stepWorstMilliseconds, milliseconds);
        ++result.steps;
    }
    result.stepMeanMilliseconds = result.steps > 0 ? total / result.steps : 0.0;
    // A frame holds nothing but the step here, so both pairs of figures are the same.
    result.frameMeanMilliseconds = result.stepMeanMilliseconds;
    result.frameWorstMilliseconds = result.stepWorstMilliseconds;
    for (const auto& body : dominoes) {
        if (body->getWorldTransform().getBasis().getColumn(1).y() < cosTilt) ++result.fallen;
    }
    // The world holds plain pointers, and the bodies are destroyed before it, so they are taken
    // out first.
    for (const auto& body : dominoes) world.removeRigidBody(body.get());
    world.removeRigidBody(&ball);
    world.removeRigidBody(&floor);
    result.peakKilobytes = PeakMemoryKilobytes();
    return result;
}

}  // namespace tw::bench
