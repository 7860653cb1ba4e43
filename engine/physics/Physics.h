/*
 * Gives game code a static way to the current physics world, so that callers need not carry a
 * PhysicsWorld reference. The class holds no state: settings changed here belong to the world and
 * end with it. The query defaults are repeated from PhysicsWorld, so a change to one set has to be
 * made in the other as well.
 */
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace tw {

class Collider;

/// The current physics world's settings and queries, for game code. Each call needs a
/// PhysicsWorld to exist.
class Physics {
public:
    static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static void SetLayerCollision(int layerA, int layerB, LayerCollision collision);
    static bool LayersCollide(int layerA, int layerB);

    // The default mask is ~(1 << 2), so layer 2 is skipped unless the caller passes a mask that
    // includes it.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = kUnlimited, int layerMask = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kUnlimited, int layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                float maxDistance = kUnlimited, int layerMask = kDefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    // Unlike the casts above, this defaults to kAllLayers, so layer 2 is included.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace tw
