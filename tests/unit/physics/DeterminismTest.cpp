#include <cstring>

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

}  // namespace
}  // namespace tw::test
