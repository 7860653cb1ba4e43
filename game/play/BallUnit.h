#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {
class GameObject;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
}  // namespace tw

namespace tw::game {

/// The player's ball: wears the worn skin's model, rolls visibly, falls a little
/// faster than the rest, follows the aimed bounce off its first wall, shoves the
/// pieces it hits, slows down once it has done its work, fades out and tells the
/// level when its shot is spent.
class BallUnit : public tw::Behaviour {
    TW_COMPONENT(BallUnit)

public:
    /// Below this speed (units per second) a launched ball has done its work.
    static constexpr float kSpentSpeed = 5.0f;
    /// The extra downward acceleration, on top of the world's gravity.
    static constexpr float kExtraGravity = 9.8f;
    /// The linear drag a ball moves towards once it has hit something, and how fast.
    static constexpr float kSlowDrag = 3.0f;
    static constexpr float kSlowDragRate = 10.0f;
    static constexpr float kMaxAngularSpeed = 100.0f;
    /// A contact whose normal points up more than this is the ground under the ball.
    static constexpr float kGroundNormalY = 0.7f;
    /// The model worn when the skin's own model cannot be loaded.
    static constexpr std::string_view kFallbackModel = "Player/BallModel";

    /// No settings: a copy takes no model, body or shot state of the original.
    template <class Field>
    static void ListFields(Field&) {}

    tw::Rigidbody* m_Rig = nullptr;
    tw::Handle<tw::MeshRenderer> m_Renderer;
    tw::Handle<tw::TrailRenderer> m_Trail;

    bool IsShot = false;
    bool IsOver = false;
    bool IsFade = false;

    bool IsShotOver() const { return IsShot; }
    bool HasHitPiece() const { return b_IsCollision; }
    int CollisionCount() const { return collisionCount; }
    const std::string& SkinKey() const { return skinKey; }
    /// The shown model (the skin's, or the stand-in), if any.
    tw::GameObject* Model() const;

    /// Puts on the worn skin's model unless it is the one shown already.
    void Init();
    /// Launches with `force` as velocity; `firstReflect` is the aimed direction after
    /// the first wall.
    void Shot(const Vector3& force, std::optional<Vector3> firstReflect);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const tw::Collision& collision) override;
    void OnTriggerEnter(tw::Collider& other) override;

private:
    tw::Routine FadeRenderer();
    tw::GameObject* CreateModel(const std::string& key);
    void ShotSpent();

    bool b_IsCollision = false;
    int collisionCount = 0;
    std::optional<Vector3> firstReflectDir;
    /// The first contact that is more than the ground under the ball has come.
    bool m_FirstBounceSeen = false;
    std::string skinKey;
    tw::Handle<tw::GameObject> m_Model;
};

}  // namespace tw::game
