#include "game/play/DominoUnit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/GameManager.h"
#include "game/play/GameSetting.h"
#include "game/core/Layers.h"
#include "game/progress/TUtility.h"

namespace tw::game {

Vector3 DominoUnit::Position() const { return transform().position(); }

Vector3 DominoUnit::Dimensions() const {
    const auto* box = gameObject().GetComponentInChildren<BoxCollider>(GameObject::Inactive::Include);
    if (!box) return Vector3{0.0f};
    return box->size() * box->transform().lossyScale();
}

float DominoUnit::TiltDegrees() const {
    const float upright = std::clamp(glm::dot(transform().up(), Vector3{0.0f, 1.0f, 0.0f}), -1.0f, 1.0f);
    return glm::degrees(std::acos(upright));
}

void DominoUnit::Awake() {
    if (!m_Rigidbody) m_Rigidbody = GetComponent<Rigidbody>();
    if (!m_Renderer) m_Renderer = gameObject().GetComponentInChildren<MeshRenderer>(GameObject::Inactive::Include);
    // The level's own colours, when its "Domino" object names them.
    if (const auto* level = gameObject().GetComponentInParent<DominoGradient>()) {
        if (!level->m_Gradient.keys.empty()) m_Gradient = level->m_Gradient;
        if (level->m_StandingColor.given) SetColor(level->m_StandingColor.color);
    }
    if (GameManager::Instance && m_Rigidbody) {
        m_Rigidbody->SetMaxAngularVelocity(GameManager::Instance->m_CurrentLevel.MaxAngleSpeed);
    }
}

void DominoUnit::FixedUpdate() {
    // A struck domino tips faster each step until the body's angular limit holds it.
    if (!b_IsCollision || b_IsDown || !m_Rigidbody || m_Rigidbody->isKinematic()) return;
    if (!GameManager::Instance) return;
    // A piece counted by speed is helped over only: amplified on after it has tipped,
    // it would cartwheel across the level at the spin limit until it was fast enough.
    if (IsFallenUnit && (m_Tipped || TiltDegrees() > GameSetting::AngleThreshold())) {
        m_Tipped = true;
        return;
    }
    m_Rigidbody->SetAngularVelocity(m_Rigidbody->angularVelocity() * GameManager::Instance->m_CurrentLevel.TimeScale);
}

void DominoUnit::OnCollisionEnter(const Collision& collision) {
    // Before the shot nothing counts, and floors and walls never start a fall.
    if (!GameManager::Instance || GameManager::Instance->IsGameOver()) return;
    if (!m_Rigidbody || m_Rigidbody->isKinematic() || b_IsDown || b_IsCollision) return;
    if (!collision.gameObject || collision.gameObject->layer() != kPiecesLayer) return;
    Strike();
}

void DominoUnit::OnBlast() {
    if (!GameManager::Instance || GameManager::Instance->IsGameOver()) return;
    if (!m_Rigidbody || m_Rigidbody->isKinematic() || b_IsDown || b_IsCollision) return;
    Strike();
}

void DominoUnit::Strike() {
    if (!b_Sound) {
        b_Sound = true;
        GameManager::Instance->PlayDominoSound();
        TUtility::Vibrate(2);
    }
    b_IsCollision = true;
    StartRoutine(FallRoutine());
}

void DominoUnit::SetColor(const Color& color) {
    if (m_Renderer) m_Renderer->material().SetColor("_Color", color);
}

Routine DominoUnit::FallRoutine() {
    co_await WaitUntil{[this] { return !m_Rigidbody->IsSleeping(); }};
    if (IsFallenUnit) {
        const float threshold = GameSetting::FallenThreshold();
        co_await WaitUntil{[this, threshold] { return glm::length(m_Rigidbody->velocity()) > threshold; }};
        m_Rigidbody->AddForce(Vector3{0.0f, -kFallenPushDown, 0.0f}, ForceMode::VelocityChange);
    } else {
        const float threshold = GameSetting::AngleThreshold();
        co_await WaitUntil{[this, threshold] { return TiltDegrees() > threshold; }};
    }
    b_IsDown = true;

    const float duration = GameSetting::TweenColorDuration();
    if (duration <= 0.0f) SetColor(m_Gradient.Evaluate(1.0f));
    for (float elapsed = 0.0f; elapsed < duration;) {
        SetColor(m_Gradient.Evaluate(elapsed / duration));
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }

    // The level controller may have gone with the scene while the fade ran.
    if (GameManager::Instance && !GameManager::Instance->IsGameOver()) {
        ++m_CheckRequests;
        GameManager::Instance->CheckDominoAllDown();
    }

    if (!IsFallenUnit) {
        // Frozen only once it lies still: a domino frozen while it still tumbles would
        // hang in the air or block the pieces it was about to push.
        int restingFrames = 0;
        co_await WaitUntil{[this, &restingFrames] {
            if (m_Rigidbody->IsSleeping()) return true;
            const bool resting = TiltDegrees() > kFreezeTiltDegrees &&
                                 glm::length(m_Rigidbody->velocity()) < kRestSpeed &&
                                 glm::length(m_Rigidbody->angularVelocity()) < kRestSpin;
            restingFrames = resting ? restingFrames + 1 : 0;
            return restingFrames >= kRestFrames;
        }};
        if (TiltDegrees() > kFreezeTiltDegrees) {
            m_Rigidbody->SetKinematic(true);
            m_Rigidbody->Sleep();
        }
    }
    b_IsCollision = false;
    m_Settled = true;
}

}  // namespace tw::game
