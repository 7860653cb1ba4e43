/*
 * Animates a waiting diamond and handles its pickup. Start delays PlayMotion, which records the
 * model's rest pose; Update then derives each frame's pose from that and the elapsed time, so
 * errors do not build up.
 */
#include "game/play/DiamondUnit.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/play/GameManager.h"
#include "game/play/PieceRules.h"
#include "game/sound/Common.h"

namespace tw::game {

void DiamondUnit::Start() {
    // A draw of 37 delays the motion by 0.37 s.
    const int hundredths = Random::Range(0, 100);
    // Game time: a stopped level holds its diamonds still.
    Invoke("PlayMotion", static_cast<float>(hundredths) / 100.0f, [this] { PlayMotion(); });
}

void DiamondUnit::PlayMotion() {
    GameObject* model = m_Animation.model.Get();
    if (!model) return;
    // Recorded on the first play only; a restart in mid-motion would otherwise take a displaced
    // pose as the rest pose.
    if (!m_Playing) {
        m_RestPosition = model->transform().localPosition();
        m_RestRotation = model->transform().localRotation();
    }
    m_Playing = true;
    m_MotionTime = 0.0f;
}

void DiamondUnit::Update() {
    GameObject* model = m_Animation.model.Get();
    if (!m_Playing || !model) return;
    m_MotionTime += Time::deltaTime();
    const float turn = glm::radians(m_Animation.spinSpeed * m_MotionTime);
    model->transform().SetLocalRotation(glm::angleAxis(turn, Vector3{0.0f, 1.0f, 0.0f}) * m_RestRotation);
    // A period of zero or less means no bobbing and avoids the division. With a period of 1.6 the
    // model is at full height after 0.4 s.
    if (m_Animation.bobPeriod > 0.0f) {
        const float phase = glm::two_pi<float>() * m_MotionTime / m_Animation.bobPeriod;
        model->transform().SetLocalPosition(m_RestPosition +
                                            Vector3{0.0f, m_Animation.bobHeight * std::sin(phase), 0.0f});
    }
}

void DiamondUnit::OnTriggerEnter(Collider& other) {
    // Two pieces entering in the same step still pick it up once.
    if (b_IsGet || !IsPieceBody(other)) return;
    b_IsGet = true;
    const Vector3 position = transform().position();
    Destroy(gameObject());
    if (GameManager::Instance) GameManager::Instance->AddDiamond();
    SpawnParticleEffect("GetDiamond", position);
    Common::PlaySoundEffect("Common:pickup");
}

}  // namespace tw::game
