#pragma once
// The Bullet world behind PhysicsWorld and the bookkeeping that ties it to components.
// Only for the module's .cpp files.
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/Entries.h"
#include "engine/physics/internal/MaterialCombine.h"

namespace tw {
class Component;
class World;
}  // namespace tw

namespace tw::physics_internal {

class PairFilter;

class Simulation {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    /// Picks up the colliders and rigidbodies already live in `world`.
    explicit Simulation(World& world);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;
    ~Simulation();

    /// The simulation of the current PhysicsWorld; nullptr when there is none.
    static Simulation* Current();

    // Components joining and leaving (Structure.cpp). Building waits for the next
    // SyncStructure, so that the order components are added in does not matter.
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// Size, centre, trigger flag or material changed.
    void ColliderChanged(Collider& collider);
    void SyncStructure() {
        if (m_structureDirty && !m_rebuilding) RebuildStructure();
    }

    // Bodies (Bodies.cpp).
    void ApplyDamping(BodyEntry& entry);
    void ApplyGravitySetting(BodyEntry& entry);
    void ApplyConstraints(BodyEntry& entry);
    void ApplyMass(BodyEntry& entry);
    /// Moves the body between dynamic and kinematic after the component's flag changed.
    void ApplyKinematic(BodyEntry& entry);
    void Teleport(BodyEntry& entry, const Vector3& position, const Quaternion& rotation);
    void Wake(BodyEntry& entry);
    void PutToSleep(BodyEntry& entry);
    /// Call after the game changed a body's velocity between steps.
    void NoteVelocity(BodyEntry& entry);
    /// Records that a kinematic target waits for the next step.
    void NoteTarget(BodyEntry& entry);
    /// The body object's pose as last written or seen.
    SeenPose& Seen(const BodyEntry& entry) { return m_watches[entry.watch].seen; }
    /// Takes the body object's position and rotation, as its Transform reports them now,
    /// for its last seen pose.
    void RememberPose(const BodyEntry& entry);
    /// The same, with scale and layer.
    void RememberAll(const BodyEntry& entry);
    btTransform ObjectTransform(const BodyEntry& entry) const;
    btTransform ColliderWorldPose(const ColliderEntry& entry) const;
    /// The collider's frame (object pose plus centre) as its Transform has it now.
    static btTransform ColliderFrame(const ColliderEntry& entry);

    // Stepping (Simulation.cpp, PoseSync.cpp, ContactEvents.cpp).
    void Step();
    uint64_t stepCount() const { return m_stepCount; }
    /// Bullet's internal tick: speed limits and the list of moved bodies.
    void OnTick(btScalar timeStep);

    // Settings.
    Vector3 gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);
    void SetLayerCollision(int layerA, int layerB, LayerCollision collision);
    bool LayersCollide(int layerA, int layerB) const;
    /// Whether Bullet should pair two of our objects.
    bool NeedPair(const ObjectTag& a, const ObjectTag& b) const;

    // Queries (Queries.cpp).
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                      QueryTriggers triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggers triggers);
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance, int layerMask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask, QueryTriggers triggers);

    int bodyCount() const { return m_bodyCount; }
    int staticColliderCount() const { return m_staticCount; }
    int triggerCount() const { return m_triggerCount; }
    int awakeBodyCount() const { return static_cast<int>(m_moved.size()); }

    /// The collider a Bullet object (and compound child) stands for.
    ColliderEntry* Resolve(const btCollisionObject* object, int childIndex) const;

private:
    // Structure.cpp
    void RebuildStructure();
    BodyEntry* FindBody(const ColliderEntry& entry) const;
    void Attach(ColliderEntry& entry);
    void Detach(ColliderEntry& entry);
    void RebuildBody(BodyEntry& entry);
    void RebuildColliderObjects(ColliderEntry& entry);
    void DestroyColliderObjects(ColliderEntry& entry);
    void RemoveBodyFromWorld(BodyEntry& entry);
    void AddPending();
    void RestoreCreationOrder();
    void MarkBodyDirty(BodyEntry& entry);
    void MarkColliderDirty(ColliderEntry& entry);
    void CompactLists();
    // Shapes.cpp
    void BuildShape(ColliderEntry& entry);
    std::shared_ptr<btCollisionShape> SharedShape(ColliderShape kind, const btVector3& size, btScalar margin);
    // PoseSync.cpp
    void SyncPoses();
    void SyncBodyPose(BodyEntry& entry);
    void SyncChildColliders(BodyEntry& entry);
    void SyncOwnObjects(ColliderEntry& entry);
    void WriteBack();
    void ReAddForLayer(BodyEntry& entry);
    // ContactEvents.cpp
    void CollectTouches();
    void DeliverEvents();
    // Queries.cpp
    void RefreshAabbs();
    template <class Visit>
    void ForEachCandidate(const std::vector<const btCollisionObject*>& objects, int layerMask, QueryTriggers triggers,
                          Visit visit);

    World& m_world;
    MaterialCombineScope m_materialCombine;
    // Bullet, in construction order.
    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;
    std::unique_ptr<PairFilter> m_filter;
    std::unique_ptr<btEmptyShape> m_emptyShape;
    // Shapes by kind and size, so that a thousand equal dominoes share one.
    std::map<std::array<uint32_t, 5>, std::weak_ptr<btCollisionShape>> m_shapes;
    size_t m_shapesAtLastPurge = 0;
    BodyPool m_bodyPool;  ///< before the records: it outlives every body

    // Records, in creation order; removed ones are nulled and compacted at the next sync.
    std::vector<std::unique_ptr<BodyEntry>> m_bodies;
    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;
    std::vector<std::unique_ptr<BodyEntry>> m_retiredBodies;
    std::vector<std::unique_ptr<ColliderEntry>> m_retiredColliders;
    std::vector<BodyEntry*> m_dirtyBodies;
    std::vector<ColliderEntry*> m_dirtyColliders;
    std::vector<ColliderEntry*> m_ownObjectColliders;  ///< static and trigger colliders
    /// What SyncPoses reads of every body on every step, packed together: with thousands
    /// of resting bodies this loop is most of what our layer adds to Bullet's step.
    struct PoseWatch {
        const Transform* transform = nullptr;  ///< nullptr once the body has left
        const GameObject* object = nullptr;
        BodyEntry* entry = nullptr;
        SeenPose seen;
    };
    std::vector<PoseWatch> m_watches;
    /// For bodies under a parent (same index as m_watches): the local pose as last seen,
    /// so that a child is known unmoved when neither it nor its parent moved.
    struct ChildPose {
        const Transform* parent = nullptr;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
    };
    std::vector<ChildPose> m_childPoses;
    /// Each parent's world matrix in this step and the one before. Looked up, never
    /// walked, so its order cannot matter.
    struct ParentPose {
        Matrix4 previous{1.0f};
        Matrix4 current{1.0f};
        uint64_t step = 0;
    };
    std::unordered_map<const Transform*, ParentPose> m_parentPoses;
    bool ParentMoved(const Transform& parent);
    const Transform* m_lastParent = nullptr;
    uint64_t m_lastParentStep = 0;
    bool m_lastParentMoved = true;
    std::vector<BodyEntry*> m_targeted;
    std::vector<BodyEntry*> m_childColliderBodies;
    std::vector<btCollisionObject*> m_pendingAdds;
    int m_bodyCount = 0;  ///< counted at each structure sync
    int m_staticCount = 0;
    int m_triggerCount = 0;
    bool m_structureDirty = false;
    bool m_rebuilding = false;
    bool m_listsHaveHoles = false;

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> m_layerMasks;
    uint64_t m_stepCount = 0;
    std::vector<BodyEntry*> m_moved;  ///< dynamic bodies the last step moved
    std::vector<BodyEntry*> m_kinematicMoved;
    std::vector<btCollisionObject*> m_wokenStatics;
    bool m_aabbsFresh = true;

    // Contacts.
    struct TouchKey {
        uint64_t first = 0;
        uint64_t second = 0;
        friend auto operator<=>(const TouchKey&, const TouchKey&) = default;
    };
    struct TouchPoint {
        TouchKey key;
        ColliderEntry* first = nullptr;
        ColliderEntry* second = nullptr;
        btVector3 onFirst, onSecond, normalTowardsFirst;
        btScalar distance = 0;
        bool trigger = false;
    };
    struct PendingEvent {
        bool trigger = false;
        Handle<Collider> first, second;
        Handle<Rigidbody> firstBody, secondBody;
        Vector3 firstVelocity{0.0f}, secondVelocity{0.0f};
        std::vector<ContactPoint> firstContacts;  ///< seen from the first collider
    };
    std::vector<TouchPoint> m_touchPoints;
    std::vector<TouchKey> m_touches;  ///< pairs touching after the last step, sorted
    std::vector<TouchKey> m_previousTouches;
    std::vector<PendingEvent> m_events;
    bool m_delivering = false;
};

}  // namespace tw::physics_internal
