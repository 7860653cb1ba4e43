#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace tw {

class Collider;

namespace physics_internal {
class Simulation;
}

/// The rigid-body simulation of one runtime, on Bullet, single-threaded. It joins the
/// runtime's frame when made and leaves it when destroyed:
///
///   Runtime runtime;
///   PhysicsWorld physics{runtime};
///
/// Each fixed step (after the FixedUpdate hooks) it brings the simulation up to date
/// with the objects (new and removed colliders and bodies, Transforms the game moved),
/// steps Bullet by exactly 1/60 s in one substep, writes the moved bodies back to their
/// Transforms and then calls OnCollisionEnter and OnTriggerEnter for the contacts that
/// step began, ordered by the colliders' creation order.
///
/// One physics world exists at a time; the Physics facade and the components act on it.
class PhysicsWorld final : public RuntimeSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    static PhysicsWorld& Current();
    /// nullptr when no physics world exists.
    static PhysicsWorld* Find();

    void FixedStep(Runtime& runtime) override;
    /// One step by hand, for tools; the runtime's frame calls FixedStep.
    void Step();

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    /// Layers 0-31; all pairs collide until told otherwise.
    void SetLayerCollision(int layerA, int layerB, LayerCollision collision);
    bool LayersCollide(int layerA, int layerB) const;

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    /// The nearest collider the ray meets; a ray starting inside a collider does not meet it.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kUnlimited,
                                      int layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every collider the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kUnlimited,
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    /// The first collider a sphere moving along the ray meets.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = kUnlimited, int layerMask = kDefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    /// Colliders whose shapes lie at least partly within the sphere (touching counts),
    /// in creation order.
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    struct Statistics {
        int bodies = 0;
        int awakeBodies = 0;  ///< moved in the last step
        int staticColliders = 0;
        int triggers = 0;
        double lastStepMilliseconds = 0.0;  ///< the whole FixedStep: sync, simulation, write-back, events
    };
    Statistics statistics() const;

    /// For the physics components.
    physics_internal::Simulation& simulation() { return *m_simulation; }

private:
    Runtime& m_runtime;
    std::unique_ptr<physics_internal::Simulation> m_simulation;
    double m_lastStepMilliseconds = 0.0;
};

}  // namespace tw
