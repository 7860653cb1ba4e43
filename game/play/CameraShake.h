#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tw {
class GameObject;
}

namespace tw::game {

/// Shakes the main camera after an explosion, then puts it back and removes itself.
/// Shake time runs on real time, so a slowed or paused level does not hold the
/// camera shaking.
class CameraShake : public tw::Behaviour {
    TW_COMPONENT(CameraShake)

public:
    /// Seconds of shake time left.
    float duration = 0.0f;
    /// The camera's local position when the shake started.
    Vector3 originalPos{0.0f};

    /// No settings: a copy starts a shake of its own when it first runs.
    template <class Field>
    static void ListFields(Field&) {}

    /// What an explosion does to the camera: starts a shake, or gives the running one
    /// its full shake time again (overlapping explosions prolong one shake).
    static CameraShake& ShakeCamera(GameObject& camera);

    void ResetDuration();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Puts the camera back unless something else has moved it since the last shaken frame.
    void RestoreCamera();

    bool m_HasMoved = false;
    bool m_Finished = false;
    Vector3 m_ShakenPos{0.0f};
};

}  // namespace tw::game
