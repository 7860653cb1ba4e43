// The chain as the game builds it: objects with colliders and rigidbodies, a game
// component that freezes settled dominoes, all driven by Runtime::Frame.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <glm/geometric.hpp>

#include "DominoChain.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tw::bench {

namespace {

/// The game's rule: a domino tilted past the limit and nearly at rest becomes
/// kinematic and sleeps for good, so that the fallen part of a long chain costs nothing.
class DominoFreezer : public Behaviour {
    TW_COMPONENT(DominoFreezer)
    DominoFreezer() = default;
    explicit DominoFreezer(const ChainScene& scene)
        : m_cosTilt(scene.cosFreezeTilt()), m_speed(scene.freezeSpeed), m_spin(scene.freezeSpin) {}

    void Add(Rigidbody& domino) {
        m_dominoes.push_back(&domino);
        m_frozen.push_back(0);
    }

    void FixedUpdate() override {
        for (size_t i = 0; i < m_dominoes.size(); ++i) {
            Rigidbody& domino = *m_dominoes[i];
            if (m_frozen[i] || domino.IsSleeping()) continue;
            const float upright = (domino.rotation() * Vector3{0, 1, 0}).y;
            if (upright < m_cosTilt && glm::length(domino.velocity()) < m_speed &&
                glm::length(domino.angularVelocity()) < m_spin) {
                domino.SetKinematic(true);
                domino.Sleep();
                m_frozen[i] = 1;
                ++frozen;
            }
        }
    }

    int frozen = 0;

private:
    std::vector<Rigidbody*> m_dominoes;
    std::vector<char> m_frozen;
    float m_cosTilt = 1.0f;
    float m_speed = 0.0f;
    float m_spin = 0.0f;
};

/// Times the fixed step as the runtime runs it: from the start of the frame to the end
/// of the physics step (FixedUpdate hooks, then PhysicsWorld::FixedStep). Added after
/// the physics world, so its FixedStep comes after the physics step.
class StepClock final : public RuntimeSystem {
public:
    void BeginFrame(Runtime&) override { m_start = Clock::now(); }
    void FixedStep(Runtime&) override { lastMilliseconds = Milliseconds(m_start, Clock::now()); }
    double lastMilliseconds = 0.0;

private:
    Clock::time_point m_start;
};

}  // namespace

ChainResult RunChainOnRuntime(const ChainScene& scene) {
    Runtime runtime;
    PhysicsWorld physics{runtime};
    StepClock stepClock;
    runtime.AddSystem(stepClock);
    World& world = runtime.world();
    constexpr double kFrame = 1.0 / 60.0;

    GameObject& floor = world.CreateObject("Floor");
    PhysicsMaterial floorMaterial;
    floorMaterial.friction = scene.friction;
    floor.AddComponent<PlaneCollider>().SetMaterial(floorMaterial);

    auto& freezer = world.CreateObject("Chain").AddComponent<DominoFreezer>(scene);
    std::vector<GameObject*> dominoes;
    for (int i = 0; i < scene.dominoes; ++i) {
        GameObject& domino = world.CreateObject("Domino");
        domino.transform().SetPosition({0, scene.height / 2, scene.spacing * static_cast<float>(i)});
        auto& collider = domino.AddComponent<BoxCollider>(Vector3{scene.width, scene.height, scene.thickness});
        PhysicsMaterial material;
        material.friction = scene.friction;
        collider.SetMaterial(material);
        auto& body = domino.AddComponent<Rigidbody>();
        body.SetMass(scene.mass);
        body.SetStartAsleep(true);
        freezer.Add(body);
        dominoes.push_back(&domino);
    }
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({0, scene.ballHeight, scene.ballStart});
    ball.AddComponent<SphereCollider>(scene.ballRadius);
    auto& ballBody = ball.AddComponent<Rigidbody>();

    ChainResult result;
    const auto loadStart = Clock::now();
    runtime.Frame(kFrame);  // builds every body, then the warm-up step
    result.loadMilliseconds = Milliseconds(loadStart, Clock::now());

    ballBody.SetVelocity({0, 0, scene.ballSpeed});
    double total = 0.0;
    double physicsTotal = 0.0;
    double stepTotal = 0.0;
    while (result.steps < scene.steps()) {
        const auto start = Clock::now();
        const double cpuStart = ThreadMilliseconds();
        runtime.Frame(kFrame);
        const double milliseconds = Milliseconds(start, Clock::now());
        result.frameWorstCpuMilliseconds = std::max(result.frameWorstCpuMilliseconds, ThreadMilliseconds() - cpuStart);
        total += milliseconds;
        physicsTotal += physics.statistics().lastStepMilliseconds;
        stepTotal += stepClock.lastMilliseconds;
        result.stepWorstMilliseconds = std::max(result.stepWorstMilliseconds, stepClock.lastMilliseconds);
        result.frameWorstMilliseconds = std::max(result.frameWorstMilliseconds, milliseconds);
        ++result.steps;
    }
    result.frozen = freezer.frozen;
    result.frameMeanMilliseconds = result.steps > 0 ? total / result.steps : 0.0;
    result.physicsMeanMilliseconds = result.steps > 0 ? physicsTotal / result.steps : 0.0;
    result.stepMeanMilliseconds = result.steps > 0 ? stepTotal / result.steps : 0.0;
    for (GameObject* domino : dominoes) {
        if (domino->transform().up().y < scene.cosFreezeTilt()) ++result.fallen;
    }
    runtime.RemoveSystem(stepClock);
    result.peakKilobytes = PeakMemoryKilobytes();
    return result;
}

}  // namespace tw::bench
