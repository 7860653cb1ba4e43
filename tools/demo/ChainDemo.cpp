#include "tools/demo/ChainDemo.h"

#include "engine/core/GameObject.h"
#include "tools/demo/ChainLayout.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tw {

ChainScenery BuildChainDemo(World& world, int dominoCount) {
    ChainScenery scenery = BuildChainScenery(world, dominoCount);

    // The floor's plane is 10 x 10 before its scale; a thin slab under it.
    scenery.floor->AddComponent<BoxCollider>(Vector3{10.0f, 0.2f, 10.0f}, Vector3{0.0f, -0.1f, 0.0f});

    for (GameObject* domino : scenery.dominoes) {
        domino->AddComponent<BoxCollider>(Vector3{1.0f});
        Rigidbody& body = domino->AddComponent<Rigidbody>();
        body.SetMass(0.4f);
        // A standing row costs nothing until the wave reaches it.
        body.SetStartAsleep(true);
    }

    scenery.ball->AddComponent<SphereCollider>(0.5f);
    Rigidbody& ball = scenery.ball->AddComponent<Rigidbody>();
    ball.SetMass(4.0f);
    // Launched like a slingshot shot: a low arc that meets the first domino
    // above its middle.
    ball.SetVelocity({0.3f, 2.8f, 7.2f});
    // Drag settles it beside the fallen pieces instead of rolling away.
    ball.SetDrag(1.2f);
    ball.SetAngularDrag(2.0f);
    return scenery;
}

}  // namespace tw
