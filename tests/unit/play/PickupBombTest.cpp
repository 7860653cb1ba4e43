/*
 * Checks what a bomb does when it goes off: the burst effect, the vibration, the push on nearby
 * bodies, the chain to other bombs, the strike on dominoes and the camera shake. A test triggers a
 * bomb either by rolling a ball into it or by calling DoExplode directly, then steps frames and
 * reads the outcome. The fixture's recorded vibrations serve as an explosion counter, one entry of
 * 3 for each. Bombs leave the world after exploding, so tests that outlive one watch it through a
 * Handle.
 */
#include <glm/geometric.hpp>

#include "PieceTestScene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/BombUnit.h"
#include "game/play/CameraShake.h"
#include "game/play/DominoUnit.h"

namespace tw::game::test {
namespace {

class PickupBombTest : public PieceTestScene {
protected:
    /// A bomb resting on the floor with its centre at (x, 0.4, z).
    GameObject& Bomb(float x, float z = 0.0f) { return Piece("Pieces/Bomb", {x, 0.4f, z}, &level->transform()); }
    static BombUnit& Unit(GameObject& bomb) { return *bomb.GetComponent<BombUnit>(); }
    // Looks at root objects only, since that is where effects are put; one parented under the
    // level would not be counted.
    int Effects(std::string_view name) {
        int count = 0;
        for (GameObject* root : runtime.world().roots()) count += root->name() == name ? 1 : 0;
        return count;
    }
};

// Distance along x between two bombs, and whether the first must set off the second.
struct ChainCase {
    float spacing;
    bool chains;
};

class PickupBombChainCases : public PickupBombTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(PickupBombChainCases, ABombSetsOffTheBombsInReachAMomentLater) {
    GameObject& first = Bomb(0.0f);
    GameObject& second = Bomb(GetParam().spacing);
    // A Handle turns false once its object is destroyed, which is how the loop below notices each
    // explosion.
    const Handle<GameObject> firstHandle(first);
    const Handle<GameObject> secondHandle(second);
    // Starts left of the first bomb and rolls along +x, so it meets that one before it could reach
    // the second.
    Ball({-1.5f, 0.4f, 0.0f}, {6.0f, 0.0f, 0.0f});

    int firstFrame = -1;
    int secondFrame = -1;
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        if (firstFrame < 0 && !firstHandle) firstFrame = frame;
        if (secondFrame < 0 && !secondHandle) secondFrame = frame;
    }
    ASSERT_GT(firstFrame, 0);
    if (GetParam().chains) {
        ASSERT_GT(secondFrame, 0);
        // Explosions are only seen at whole frames, hence a tolerance of one and a half frames
        // around the delay.
        EXPECT_NEAR((secondFrame - firstFrame) * kFrame, BombUnit::kChainDelay, 1.5 * kFrame);
        EXPECT_EQ(Count(vibrations, 3), 2);
    } else {
        EXPECT_LT(secondFrame, 0);
        EXPECT_FALSE(Unit(second).HasExploded());
        EXPECT_EQ(Count(vibrations, 3), 1);
    }
}

// 1.5 lies within the blast and 2.5 outside it, so the pair brackets the reach.
INSTANTIATE_TEST_SUITE_P(Spacings, PickupBombChainCases,
                         ::testing::Values(ChainCase{1.5f, true}, ChainCase{2.5f, false}));

struct BlastCase {
    bool shotFired;
};

class PickupBombBlastCases : public PickupBombTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(PickupBombBlastCases, ABlastStrikesTheDominoesItPushesOnceTheShotIsFired) {
    // The fixture starts with the shot already fired; a fresh controller takes the scene back to
    // waiting for it.
    if (!GetParam().shotFired) NewLevelController();
    GameObject& bomb = Bomb(0.0f);
    DominoUnit& pushed = *Domino({0.0f, 0.0f, 1.0f}).GetComponent<DominoUnit>();
    // Stands on the other side of the bomb, so the pushed domino, falling along +z, cannot knock
    // it over and blur the result.
    DominoUnit& beyond = *Domino({0.0f, 0.0f, -2.6f}).GetComponent<DominoUnit>();
    Frames(1);
    Unit(bomb).DoExplode();
    Frames(90);
    EXPECT_EQ(pushed.HasAskedForSound(), GetParam().shotFired);
    EXPECT_EQ(pushed.IsDown(), GetParam().shotFired) << "laid flat and counted, like a domino a piece struck";
    EXPECT_FALSE(beyond.HasAskedForSound()) << "out of the blast's reach";
    EXPECT_EQ(Count(sounds, "Common:domino"), GetParam().shotFired ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Shot, PickupBombBlastCases, ::testing::Values(BlastCase{true}, BlastCase{false}),
                         [](const ::testing::TestParamInfo<BlastCase>& param) {
                             return param.param.shotFired ? "AfterTheShot" : "BeforeTheShot";
                         });

TEST_F(PickupBombTest, ABombReachedByTwoBlastsOrTouchedTwiceExplodesOnce) {
    GameObject& left = Bomb(-1.5f);
    GameObject& middle = Bomb(0.0f);
    GameObject& right = Bomb(1.5f);
    Frames(1);
    // Both neighbours go off in the same frame, one of them touched twice.
    Unit(left).DoExplode();
    // Has to add nothing: the counts below expect two explosions from three calls.
    Unit(left).DoExplode();
    Unit(right).DoExplode();
    // Checked before another frame runs, so the vibration and the effect must come from within
    // DoExplode, while the middle bomb is still waiting out its delay.
    EXPECT_EQ(Count(vibrations, 3), 2);
    EXPECT_EQ(Effects("boom"), 2);
    const Handle<GameObject> middleHandle(middle);
    Frames(30);
    EXPECT_FALSE(middleHandle);
    // Both neighbours are 1.5 away and reach the middle bomb, yet the total grows from 2 to 3, not
    // 4.
    EXPECT_EQ(Count(vibrations, 3), 3);
    EXPECT_EQ(Effects("boom"), 3);
}

TEST_F(PickupBombTest, TheExplosionBurstsWhereTheBombWas) {
    GameObject& bomb = Bomb(2.0f, 3.0f);
    Frames(1);
    Unit(bomb).DoExplode();
    Frames(1);
    const ParticleSystem* boom = nullptr;
    for (GameObject* root : runtime.world().roots()) {
        if (root->name() == "boom") boom = root->GetComponent<ParticleSystem>();
    }
    ASSERT_NE(boom, nullptr);
    ASSERT_FALSE(boom->particles().empty());
    // One frame of the fastest spark at most from the centre.
    for (const ParticleSystem::Particle& particle : boom->particles()) {
        EXPECT_LT(glm::distance(particle.position, Vector3(2.0f, 0.4f, 3.0f)), 1.0f);
    }
}

TEST_F(PickupBombTest, TheBlastPushesBodiesAwayWithAForceFallingOffToTheRadius) {
    GameObject& bomb = Bomb(0.0f);
    // Read from the bomb itself, so the expectations follow the template's values, and read before
    // the blast, as the bomb is gone afterwards.
    const float force = Unit(bomb).m_ExplosionForce;
    const float radius = Unit(bomb).m_ExplosionRadius;
    // Asleep, as dominoes stand: the blast wakes them.
    GameObject& near = Object("Near", {1.0f, 0.4f, 0.0f});
    near.AddComponent<BoxCollider>(Vector3{0.2f});
    near.AddComponent<Rigidbody>().SetStartAsleep(true);
    // Placed on another axis than the near body, so neither is in the other's way and each push
    // shows its own direction.
    GameObject& far = Object("Far", {0.0f, 0.4f, -1.5f});
    far.AddComponent<BoxCollider>(Vector3{0.2f});
    far.AddComponent<Rigidbody>().SetStartAsleep(true);
    GameObject& outside = Object("Outside", {0.0f, 0.4f, 3.0f});
    outside.AddComponent<BoxCollider>(Vector3{0.2f});
    outside.AddComponent<Rigidbody>().SetStartAsleep(true);
    Frames(1);

    Unit(bomb).DoExplode();
    Frames(1);
    const Vector3 nearVelocity = near.GetComponent<Rigidbody>()->velocity();
    const Vector3 farVelocity = far.GetComponent<Rigidbody>()->velocity();
    // One step of gravity is all that adds to the push; there is no lift.
    EXPECT_NEAR(nearVelocity.x, force * (1.0f - 1.0f / radius), 0.05f);
    EXPECT_NEAR(nearVelocity.z, 0.0f, 1e-3f);
    EXPECT_LT(nearVelocity.y, 0.0f);
    // The push falls linearly with distance: with a radius of 2, for example, a body 1.5 away
    // would get a quarter of the force.
    EXPECT_NEAR(farVelocity.z, -force * (1.0f - 1.5f / radius), 0.05f);
    // Still asleep: had the blast woken it, a step of gravity would already show in its velocity.
    EXPECT_NEAR(glm::length(outside.GetComponent<Rigidbody>()->velocity()), 0.0f, 1e-4f);
}

TEST_F(PickupBombTest, FloorsAndWallsNeverSetABombOff) {
    GameObject& bomb = Bomb(0.0f);
    // The same roll as in the chain test; only the layer differs, here the one the floor is on.
    Ball({-1.5f, 0.4f, 0.0f}, {6.0f, 0.0f, 0.0f}, kDefaultLayer);
    Frames(60);
    EXPECT_FALSE(Unit(bomb).HasExploded());
    EXPECT_TRUE(vibrations.empty());
}

TEST_F(PickupBombTest, AnExplosionShakesTheMainCamera) {
    GameObject& camera = Object("Main Camera", {0.0f, 10.0f, -8.0f}, kDefaultLayer);
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    GameObject& bomb = Bomb(0.0f);
    Frames(1);
    Unit(bomb).DoExplode();
    // No frame runs in between, so the shake must be on the camera by the time DoExplode returns.
    EXPECT_NE(camera.GetComponent<CameraShake>(), nullptr);
}

}  // namespace
}  // namespace tw::game::test
