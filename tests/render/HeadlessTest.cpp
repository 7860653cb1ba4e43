/*
 * Runs a world of render components for three seconds of game time with no renderer, then checks
 * what must still work: finding the main camera and ending an effect that destroys its object.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"

namespace tw {
namespace {

// With no renderer there is no OpenGL context: a single GL call from a component
// would crash here.
TEST(HeadlessTest, RenderComponentsRunWithoutARenderer) {
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    Runtime runtime;
    World& world = runtime.world();
    world.CreateObject("Camera").AddComponent<Camera>();
    world.CreateObject("Sun").AddComponent<Light>();
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<MeshRenderer>("Sphere");
    TrailRenderer& trail = ball.AddComponent<TrailRenderer>();
    world.CreateObject("Aim").AddComponent<LineRenderer>().SetPositions({{0, 0, 0}, {1, 0, 0}});
    GameObject& boom = world.CreateObject("Boom");
    ParticleSystem& effect = boom.AddComponent<ParticleSystem>("boom");
    effect.SetDestroyAfterDuration(true);
    // A handle can still be asked about its object after the object is destroyed, which the boom
    // and effect references cannot.
    Handle<GameObject> boomHandle(boom);

    for (int frame = 0; frame < 180; ++frame) {
        // Carries the ball 18 units in 180 frames, so a trail that did record would surely have
        // points.
        ball.transform().Translate({0.1f, 0.0f, 0.0f});
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(Camera::main()->gameObject().name(), "Camera");
    EXPECT_FALSE(boomHandle) << "effects end on game time alone";
    EXPECT_TRUE(trail.points().empty()) << "trails are recorded only where they are drawn";
}

}  // namespace
}  // namespace tw
