/*
 * Gives the scenery tests a running game without a display: a fixture that owns the runtime and
 * physics, and widgets that record what they are told. Tests create objects through the fixture,
 * add a widget and the component under test, step frames, then read the widget's public fields.
 * The widgets implement the same interfaces the game components write to, so those components run
 * unchanged.
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/play/SceneryWidgets.h"
#include "tests/support/HeadlessGameScene.h"

namespace tw::game::test {

/// A headless game runtime over the shipped assets, with a main camera.
class SceneryTestScene : public tw::test::HeadlessGameScene {
protected:
    Runtime runtime;
    // Takes the runtime as its argument, so it must be declared after it; it is also destroyed
    // first.
    PhysicsWorld physics{runtime};

    // A fixed seed makes random draws repeat from run to run.
    SceneryTestScene() { Random::Seed(7); }
    // The time scale is static, so a test that slows or stops time would otherwise pass that on to
    // the next one.
    ~SceneryTestScene() override { Time::SetTimeScale(1.0f); }
    Runtime& SceneRuntime() override { return runtime; }

    // The parent is attached before SetPosition, so position is a world position even for a child.
    GameObject& Object(const std::string& name, const Vector3& position = Vector3{0.0f}, Transform* parent = nullptr) {
        GameObject& object = runtime.world().CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    /// A camera above and behind the origin, looking down at it.
    GameObject& MainCamera(const Vector3& position = {0.0f, 12.0f, -9.0f}, float pitchDegrees = 55.0f) {
        GameObject& camera = Object("Main Camera", position);
        camera.SetTag("MainCamera");
        camera.transform().SetEulerAngles({pitchDegrees, 0.0f, 0.0f});
        camera.AddComponent<Camera>();
        return camera;
    }
};

/// Stand-ins for interface widgets.
class SceneryRawImage : public Component, public RawImageUv {
    TW_COMPONENT(SceneryRawImage)
public:
    UvRect rect;
    UvRect uvRect() const override { return rect; }
    void SetUvRect(const UvRect& value) override { rect = value; }
};

class SceneryImage : public Component, public BackgroundImage {
    TW_COMPONENT(SceneryImage)
public:
    std::string shown;
    Color color;
    const std::string& sprite() const override { return shown; }
    void SetSprite(const std::string& value) override { shown = value; }
    void SetColor(const Color& value) override { color = value; }
};

class SceneryText : public Component, public TextLabel {
    TW_COMPONENT(SceneryText)
public:
    std::string text;
    // Counts each call, even one that repeats the same text.
    int writes = 0;
    void SetText(const std::string& value) override {
        text = value;
        ++writes;
    }
};

class SceneryRect : public Component, public InterfaceRect {
    TW_COMPONENT(SceneryRect)
public:
    // Not zero, so an untouched rectangle can be told from one that was set.
    Vector2 offsetMax{3.0f, 4.0f};
    void SetOffsetMax(const Vector2& value) override { offsetMax = value; }
};

}  // namespace tw::game::test
