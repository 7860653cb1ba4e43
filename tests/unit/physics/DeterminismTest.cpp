#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace tw::test {
namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

/// A ball knocking over a short row of dominoes, from a fresh runtime each time.
std::vector<Pose> RunDominoScene() {
    Runtime runtime;
    PhysicsWorld physics{runtime};
    std::vector<GameObject*> objects;
    GameObject& floor = runtime.world().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{20, 1, 40});
    for (int i = 0; i < 8; ++i) {
        GameObject& domino = runtime.world().CreateObject("Domino" + std::to_string(i));
        domino.transform().SetPosition({0, 0.5f, 0.6f * static_cast<float>(i)});
        domino.AddComponent<BoxCollider>(Vector3{0.5f, 1.0f, 0.15f});
        domino.AddComponent<Rigidbody>().SetStartAsleep(true);
        objects.push_back(&domino);
    }
    GameObject& ball = runtime.world().CreateObject("Ball");
    ball.transform().SetPosition({0, 0.8f, -1.5f});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>().SetVelocity({0, 0, 12});
    objects.push_back(&ball);
    for (int frame = 0; frame < 180; ++frame) runtime.Frame(kFrame);

    std::vector<Pose> poses;
    for (GameObject* object : objects)
        poses.push_back({object->transform().position(), object->transform().rotation()});
    return poses;
}

TEST(Determinism, SameSceneEndsInBitIdenticalPoses) {
    const std::vector<Pose> first = RunDominoScene();
    const std::vector<Pose> second = RunDominoScene();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(std::memcmp(&first[i].position, &second[i].position, sizeof(Vector3)), 0) << "object " << i;
        EXPECT_EQ(std::memcmp(&first[i].rotation, &second[i].rotation, sizeof(Quaternion)), 0) << "object " << i;
    }
    // The scene did something worth comparing: the first domino fell.
    EXPECT_LT(glm::dot(first[0].rotation * Vector3{0, 1, 0}, Vector3{0, 1, 0}), 0.9f);
}

/// FNV-1a over each value rounded to 1e-4, its eight bytes lowest first: the same
/// on every machine, and blind to differences far below what anyone would see.
class PoseHash {
public:
    void Add(float value) {
        const auto rounded = static_cast<int64_t>(std::llround(static_cast<double>(value) * 1e4));
        auto bits = static_cast<uint64_t>(rounded);
        for (int byte = 0; byte < 8; ++byte) {
            m_hash = (m_hash ^ (bits & 0xFFu)) * 0x100000001B3ull;
            bits >>= 8;
        }
    }
    void Add(const Vector3& vector) {
        Add(vector.x);
        Add(vector.y);
        Add(vector.z);
    }
    void Add(Quaternion rotation) {
        // q and -q are the same rotation; hash the one with w >= 0.
        if (rotation.w < 0.0f) rotation = -rotation;
        Add(rotation.w);
        Add(Vector3{rotation.x, rotation.y, rotation.z});
    }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash = 0xCBF29CE484222325ull;
};

struct RestOutcome {
    /// For each domino, then the ball: the step after which it slept for good (0 if it never woke).
    std::vector<int> sleepSteps;
    bool resting = false;  ///< every body asleep within the step limit
    uint64_t poseHash = 0;
    int fallenDominoes = 0;
};

/// The domino scene run until every body sleeps (at most 20 simulated seconds).
RestOutcome RunDominoSceneToRest() {
    Runtime runtime;
    PhysicsWorld physics{runtime};
    GameObject& floor = runtime.world().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{20, 1, 40});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
        GameObject& domino = runtime.world().CreateObject("Domino" + std::to_string(i));
        domino.transform().SetPosition({0, 0.5f, 0.6f * static_cast<float>(i)});
        domino.AddComponent<BoxCollider>(Vector3{0.5f, 1.0f, 0.15f});
        Rigidbody& body = domino.AddComponent<Rigidbody>();
        body.SetStartAsleep(true);
        bodies.push_back(&body);
    }
    GameObject& ball = runtime.world().CreateObject("Ball");
    ball.transform().SetPosition({0, 0.8f, -1.5f});
    ball.AddComponent<SphereCollider>(0.5f);
    Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
    ballBody.SetVelocity({0, 0, 12});
    ballBody.SetAngularDrag(2.0f);  // rolls to a stop rather than across the floor for minutes
    bodies.push_back(&ballBody);

    RestOutcome outcome;
    outcome.sleepSteps.assign(bodies.size(), 0);
    std::vector<bool> asleep(bodies.size(), true);
    for (int step = 1; step <= 1200 && !outcome.resting; ++step) {
        runtime.Frame(kFrame);
        outcome.resting = true;
        for (size_t index = 0; index < bodies.size(); ++index) {
            const bool sleeping = bodies[index]->IsSleeping();
            if (sleeping && !asleep[index]) outcome.sleepSteps[index] = step;
            asleep[index] = sleeping;
            outcome.resting = outcome.resting && sleeping;
        }
    }
    PoseHash hash;
    for (const Rigidbody* body : bodies) {
        hash.Add(body->transform().position());
        hash.Add(body->transform().rotation());
    }
    outcome.poseHash = hash.value();
    for (size_t index = 0; index + 1 < bodies.size(); ++index) {
        const Vector3 up = bodies[index]->transform().rotation() * Vector3{0, 1, 0};
        if (up.y < 0.5f) ++outcome.fallenDominoes;
    }
    return outcome;
}

std::string Describe(const RestOutcome& outcome) {
    std::string steps;
    for (int step : outcome.sleepSteps) steps += (steps.empty() ? "" : ", ") + std::to_string(step);
    char hash[24];
    std::snprintf(hash, sizeof hash, "0x%016llXull", static_cast<unsigned long long>(outcome.poseHash));
    return "kGoldenSleepSteps = {" + steps + "}; kGoldenPoseHash = " + hash + ";";
}

// Pinned from a known-good build; the two runs above only show that one process
// agrees with itself. A change to how the engine keeps Bullet in step with the
// objects (the order bodies join or are written back, teleports, drag, sleep,
// contact handling) moves these. If the change is intended, check the chain still
// falls in the game, then copy the values this test prints into the constants in
// the same commit.
const std::vector<int> kGoldenSleepSteps = {614, 614, 614, 614, 614, 614, 614, 614, 614};
constexpr uint64_t kGoldenPoseHash = 0x89918915CE6DB0BAull;

TEST(Determinism, DominoSceneRestsAtThePinnedStepsAndPoses) {
    const RestOutcome outcome = RunDominoSceneToRest();
    ASSERT_TRUE(outcome.resting) << "the scene never came to rest";
    EXPECT_EQ(outcome.fallenDominoes, 8) << "the pinned scene is the whole chain falling";
    const std::string update = "physics synchronisation changed the outcome; if intended, set " + Describe(outcome);
    EXPECT_EQ(outcome.sleepSteps, kGoldenSleepSteps) << update;
    EXPECT_EQ(outcome.poseHash, kGoldenPoseHash) << update;
}

}  // namespace
}  // namespace tw::test
