#include "game/play/PlayScene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "game/play/BallController.h"
#include "game/play/GameManager.h"
#include "game/play/PlayAreaInput.h"
#include "game/play/PlayGuide.h"

namespace tw::game {

namespace {

/// The camera's place relative to a level's origin: behind the ball and high, so
/// the whole level lies ahead of it on a portrait screen.
const Vector3 kCameraPosition{0.0f, 12.0f, -10.0f};
const Vector3 kCameraTarget{0.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 54.0f;

/// A copy of a player graphic under `parent`; an empty object when the asset is missing.
GameObject& Graphic(World& world, std::string_view name, Transform& parent) {
    if (const Template* graphic = Resources::LoadTemplate(name)) return world.Instantiate(graphic->root(), &parent);
    return world.CreateObject(std::string(name), &parent);
}

}  // namespace

void BuildPlayScene(World& world) {
    // The camera comes first: the level controller takes its offset when it wakes.
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(kCameraPosition);
    cameraObject.transform().SetRotation(
        glm::quatLookAtLH(glm::normalize(kCameraTarget - kCameraPosition), Vector3{0.0f, 1.0f, 0.0f}));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetClipPlanes(0.5f, 150.0f);
    // The level being left fades into the background as the camera glides away.
    camera.SetFog(30.0f, 60.0f);

    GameObject& sun = world.CreateObject("Directional Light");
    sun.transform().SetEulerAngles({52.0f, -28.0f, 0.0f});
    Light& light = sun.AddComponent<Light>();
    light.SetShadows(Light::Shadows::Soft);
    light.SetShadowDistance(45.0f);
    light.SetIntensity(0.62f);
    light.SetShadowStrength(0.45f);

    GameObject& managerObject = world.CreateObject("GameManager");
    GameObject& aimLine = Graphic(world, "Player/AimLine", managerObject.transform());
    GameObject& dragPoint = Graphic(world, "Player/DragPoint", managerObject.transform());
    GameObject& dragLine = Graphic(world, "Player/DragLine", managerObject.transform());
    dragPoint.SetActive(false);
    dragLine.SetActive(false);
    GameManager& manager = managerObject.AddComponent<GameManager>();
    manager.m_LineRenderer = aimLine.GetComponent<LineRenderer>();
    manager.m_DragPoint = &dragPoint;
    manager.m_DragLine = &dragLine;
    if (!manager.m_LineRenderer) Log::Warning("PlayScene: the aiming line has no LineRenderer");

    GameObject& controller = world.CreateObject("BallController");
    controller.AddComponent<BallController>();
    controller.AddComponent<PlayAreaInput>();

    world.CreateObject("PlayGuide").AddComponent<PlayGuide>();
}

}  // namespace tw::game
