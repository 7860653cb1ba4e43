/*
 * Jitters a camera around its resting place until the shake time runs out. ShakeCamera reuses a
 * running component, so the resting place recorded in Start is never taken from a shaken frame.
 * Both the normal end and OnDisable go through RestoreCamera, where m_HasMoved makes a second call
 * harmless.
 */
#include "game/play/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/play/GameSetting.h"

namespace tw::game {

CameraShake& CameraShake::ShakeCamera(GameObject& camera) {
    if (auto* running = camera.GetComponent<CameraShake>()) {
        running->ResetDuration();
        return *running;
    }
    return camera.AddComponent<CameraShake>();
}

void CameraShake::ResetDuration() { duration = GameSetting::CameraShakeDuration(); }

void CameraShake::Start() {
    originalPos = transform().localPosition();
    ResetDuration();
}

void CameraShake::Update() {
    if (m_Finished) return;
    if (duration <= 0.0f) {
        m_Finished = true;
        RestoreCamera();
        tw::Destroy(*this);
        return;
    }
    // Offset from the resting place, not from the last frame, so the shake cannot drift.
    m_ShakenPos = originalPos + Random::insideUnitSphere() * GameSetting::CameraShakeAmount();
    transform().SetLocalPosition(m_ShakenPos);
    m_HasMoved = true;
    // A factor of 2 uses up one second of shake time in half a second.
    duration -= Time::unscaledDeltaTime() * GameSetting::CameraShakeFactor();
}

void CameraShake::OnDisable() { RestoreCamera(); }

void CameraShake::RestoreCamera() {
    if (!m_HasMoved) return;
    m_HasMoved = false;
    // A level start moves the camera on right after removing the shake; leave that alone.
    if (transform().localPosition() == m_ShakenPos) transform().SetLocalPosition(originalPos);
}

}  // namespace tw::game
