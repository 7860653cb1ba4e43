/*
 * Creates the chain demo's objects in the world and returns plain pointers to them, which own
 * nothing. The camera has to come before the floor, whose colour is derived from the camera's
 * background. Poses and colours come from ChainLayout, and BuildChainDemo later adds colliders and
 * bodies through the returned pointers.
 */
#include "tools/demo/ChainScenery.h"

#include <string>

#include "engine/core/World.h"
#include "tools/demo/ChainLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace tw {

ChainScenery BuildChainScenery(World& world, int dominoCount) {
    ChainScenery scenery;

    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.9f, 6.4f, -4.3f});
    camera.transform().SetEulerAngles({50.0f, 4.0f, 0.0f});
    Camera& view = camera.AddComponent<Camera>();
    view.SetFieldOfView(60.0f);
    view.SetClipPlanes(0.5f, 150.0f);
    view.SetFog(28.0f, 70.0f);
    scenery.camera = &camera;

    GameObject& light = world.CreateObject("Sun");
    light.transform().SetEulerAngles({52.0f, 60.0f, 0.0f});
    Light& sun = light.AddComponent<Light>();
    sun.SetShadowDistance(32.0f);
    scenery.light = &light;

    GameObject& floor = world.CreateObject("Floor");
    // The plane is 10 x 10 before scaling, so this makes 300 x 300, reaching from z = -90 to 210
    // once centred on z = 60.
    floor.transform().SetLocalScale({30.0f, 1.0f, 30.0f});
    floor.transform().SetPosition({0.0f, 0.0f, 60.0f});
    Material ground;
    // Lit from above, the floor comes out as the background's pink: the pieces
    // stand on a seamless backdrop with only their soft shadows on it. The sun
    // and sky bring an upward face to about 1.06 of its colour.
    const Color& pink = view.backgroundColor();
    // Dividing cancels the lighting's gain: a channel of 0.9 is stored as about 0.849 and is lit
    // back to 0.9.
    ground.SetColor({pink.r / 1.06f, pink.g / 1.06f, pink.b / 1.06f, 1.0f});
    ground.SetFloat("_Glossiness", 0.0f);
    MeshRenderer& floorRenderer = floor.AddComponent<MeshRenderer>("Plane", ground);
    floorRenderer.SetCastShadows(false);
    scenery.floor = &floor;

    int index = 0;
    for (const ChainLayout::Piece& piece : ChainLayout::Dominoes(dominoCount)) {
        GameObject& domino = world.CreateObject("Domino " + std::to_string(index));
        domino.transform().SetPosition(piece.position);
        domino.transform().SetEulerAngles({0.0f, piece.yawDegrees, 0.0f});
        // The size lives in the scale, which is why BuildChainDemo can give each domino a unit box
        // collider.
        domino.transform().SetLocalScale(ChainLayout::kDominoSize);
        Material paint;
        paint.SetColor(ChainLayout::DominoColor(index));
        paint.SetFloat("_Glossiness", 0.45f);
        domino.AddComponent<MeshRenderer>("RoundedBox", paint);
        // Kept in path order, so the first entry is the domino nearest the ball.
        scenery.dominoes.push_back(&domino);
        ++index;
    }

    GameObject& ball = world.CreateObject("Ball");
    ball.SetTag("Player");
    ball.transform().SetPosition(ChainLayout::BallStart());
    // The scale is the diameter, 0.72; the demo's sphere collider of radius 0.5 thereby matches
    // kBallRadius, 0.36.
    ball.transform().SetLocalScale(Vector3{ChainLayout::kBallRadius * 2.0f});
    Material shell;
    shell.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    shell.SetFloat("_Glossiness", 0.8f);
    ball.AddComponent<MeshRenderer>("Sphere", shell);
    TrailRenderer& trail = ball.AddComponent<TrailRenderer>();
    trail.SetTime(0.35f);
    // Begins at 0.576, a little narrower than the ball, and tapers to nothing.
    trail.SetWidths(ChainLayout::kBallRadius * 1.6f, 0.0f);
    trail.SetColors({1.0f, 1.0f, 1.0f, 0.55f}, {1.0f, 1.0f, 1.0f, 0.0f});
    scenery.ball = &ball;
    return scenery;
}

}  // namespace tw
