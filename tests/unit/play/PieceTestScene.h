#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Layers.h"
#include "game/play/GameManager.h"
#include "game/play/PieceRegistration.h"
#include "game/progress/TUtility.h"
#include "tests/support/HeadlessGameScene.h"

namespace tw::game::test {

/// A headless level over the shipped assets: a floor, a level object with its
/// "Domino" child, and a level controller that has fired its shot (it is kept
/// disabled so that it never starts a level of its own). Sounds and vibrations are
/// recorded instead of played.
class PieceTestScene : public tw::test::HeadlessGameScene {
protected:
    Runtime runtime;
    PhysicsWorld physics{runtime};
    std::vector<std::string> sounds;
    std::vector<int>& vibrations = bridge.platform.impacts;
    GameObject* level = nullptr;
    GameObject* dominoes = nullptr;
    GameManager* manager = nullptr;

    PieceTestScene() {
        RegisterPieceComponents();
        Random::Seed(11);
        GameManager::SetSoundPlayer([this](std::string_view key) { sounds.emplace_back(key); });

        level = &runtime.world().CreateObject("Level");
        dominoes = &runtime.world().CreateObject("Domino", &level->transform());
        GameObject& floor = Object("Floor", {0.0f, -0.5f, 0.0f}, kDefaultLayer);
        floor.AddComponent<BoxCollider>(Vector3{20.0f, 1.0f, 40.0f});

        NewLevelController();
        manager->SetGameStartState();
    }
    ~PieceTestScene() override {
        GameManager::SetSoundPlayer(nullptr);
        Time::SetTimeScale(1.0f);
    }
    Runtime& SceneRuntime() override { return runtime; }

    /// Replaces the level controller by a fresh one, waiting for the shot.
    void NewLevelController() {
        if (manager) runtime.world().DestroyImmediate(manager->gameObject());
        GameObject& controller = runtime.world().CreateObject("GameManager");
        manager = &controller.AddComponent<GameManager>();
        manager->SetEnabled(false);
        manager->m_NowLevel = level;
        manager->m_LastLevel = level;
    }

    GameObject& Object(const std::string& name, const Vector3& position, int layer = kPiecesLayer,
                       Transform* parent = nullptr) {
        GameObject& object = runtime.world().CreateObject(name, parent);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    /// A copy of a shipped template at `position`.
    GameObject& Piece(std::string_view templateName, const Vector3& position, Transform* parent = nullptr) {
        const Template* piece = Resources::LoadTemplate(templateName);
        EXPECT_NE(piece, nullptr) << templateName;
        GameObject& copy = runtime.world().Instantiate(piece->root(), parent);
        copy.transform().SetPosition(position);
        return copy;
    }
    /// A standing domino of the level, its base on the floor.
    GameObject& Domino(const Vector3& base) {
        return Piece("Pieces/Domino", base + Vector3{0.0f, 0.5f, 0.0f}, &dominoes->transform());
    }
    /// A ball of the given layer, moving at `velocity`.
    GameObject& Ball(const Vector3& position, const Vector3& velocity, int layer = kPiecesLayer, float radius = 0.3f) {
        GameObject& ball = Object("Ball", position, layer);
        ball.AddComponent<SphereCollider>(radius);
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetVelocity(velocity);
        return ball;
    }
    int Count(const std::vector<std::string>& list, std::string_view value) const {
        int count = 0;
        for (const std::string& each : list) count += each == value ? 1 : 0;
        return count;
    }
    int Count(const std::vector<int>& list, int value) const {
        int count = 0;
        for (int each : list) count += each == value ? 1 : 0;
        return count;
    }
};

}  // namespace tw::game::test
