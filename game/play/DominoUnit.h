#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/play/DominoGradient.h"

namespace tw {
class MeshRenderer;
class Rigidbody;
}  // namespace tw

namespace tw::game {

/// One domino of a level. It counts as fallen (IsDown) once a piece has struck it
/// after the shot and it has tilted past the tuning's angle (or, for a piece marked
/// IsFallenUnit, moved faster than the tuning's speed). While struck its tipping is
/// amplified by the level's time scale; once down its colour fades along the
/// gradient, it asks the level for a result check and, lying tilted and at rest, it
/// is frozen so that the fallen part of a chain costs no physics work.
class DominoUnit : public Behaviour {
    TW_COMPONENT(DominoUnit)
    /// Tilt beyond which a settled domino is frozen.
    static constexpr float kFreezeTiltDegrees = 45.0f;
    /// "Nearly at rest": slower than these for kRestFrames frames in a row.
    static constexpr float kRestSpeed = 0.05f;
    static constexpr float kRestSpin = 0.1f;
    static constexpr int kRestFrames = 3;
    /// Downward velocity change given to a fast-fallen piece, so it drops cleanly.
    static constexpr float kFallenPushDown = 15.0f;

    Rigidbody* m_Rigidbody = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    FadeGradient m_Gradient;
    bool IsFallenUnit = false;

    /// A copy never takes another object's body, renderer or state.
    template <class Field>
    static void ListFields(Field& field) {
        field("IsFallenUnit", &DominoUnit::IsFallenUnit);
        field("Gradient", &DominoUnit::m_Gradient);
    }

    bool IsDown() const { return b_IsDown; }
    bool IsCollision() const { return b_IsCollision; }
    bool HasAskedForSound() const { return b_Sound; }
    /// The fall routine has run to its end (after the fade and the settling).
    bool IsSettled() const { return m_Settled; }
    /// How often this domino has asked the level for a result check.
    int CheckRequests() const { return m_CheckRequests; }

    // Geometry for the level-authoring tools.
    Vector3 Position() const;
    /// The first box collider's size on the domino or its children, times its world scale.
    Vector3 Dimensions() const;
    float Width() const { return Dimensions().x; }
    float Height() const { return Dimensions().y; }
    float Thickness() const { return Dimensions().z; }
    float HalfWidth() const { return Width() * 0.5f; }
    float HalfHeight() const { return Height() * 0.5f; }
    float HalfThickness() const { return Thickness() * 0.5f; }

    /// Degrees between the domino's up axis and the world's.
    float TiltDegrees() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    /// A bomb's blast has pushed this domino: after the shot that counts as a piece's
    /// contact, since nothing else may ever touch a domino the blast laid flat.
    void OnBlast();

private:
    /// Counts the first contact after the shot: the sound, the buzz and the fall routine.
    void Strike();
    Routine FallRoutine();
    void SetColor(const Color& color);

    bool b_IsCollision = false;
    bool b_Sound = false;
    bool b_IsDown = false;
    bool m_Settled = false;
    bool m_Tipped = false;
    int m_CheckRequests = 0;
};

}  // namespace tw::game
