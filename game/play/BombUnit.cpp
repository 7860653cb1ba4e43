#include "game/play/BombUnit.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/play/CameraShake.h"
#include "game/core/Layers.h"
#include "game/play/CameraShake.h"
#include "game/play/DominoUnit.h"
#include "game/play/PieceRules.h"
#include "game/progress/TUtility.h"
#include "game/sound/Common.h"

namespace tw::game {

void BombUnit::Explode(float delay) {
    if (m_Exploded) return;
    // Game time: a chain of bombs waits while the level is stopped.
    Invoke("DoExplode", delay, [this] { DoExplode(); });
}

void BombUnit::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->layer() == kPiecesLayer) DoExplode();
}

void BombUnit::DoExplode() {
    // Several blasts, or a ball and a domino in the same step, still make one explosion.
    CancelInvoke();
    if (m_Exploded) return;
    m_Exploded = true;

    const Vector3 centre = transform().position();
    for (Collider* collider : Physics::OverlapSphere(centre, m_ExplosionRadius)) {
        Rigidbody* body = collider->attachedRigidbody();
        if (!body) continue;
        if (body->gameObject().CompareTag(kBombTag)) {
            if (auto* bomb = body->GetComponent<BombUnit>(); bomb && bomb != this) bomb->Explode(kChainDelay);
            continue;
        }
        // Once per collider: a body with several colliders in reach is pushed harder.
        body->AddExplosionForce(m_ExplosionForce, centre, m_ExplosionRadius, 0.0f, ForceMode::VelocityChange);
        // Only a domino the blast pushes (its centre inside the radius) counts as struck.
        if (glm::distance(body->worldCenterOfMass(), centre) >= m_ExplosionRadius) continue;
        if (auto* domino = body->GetComponent<DominoUnit>()) domino->OnBlast();
    }

    Destroy(gameObject());
    Common::PlaySoundEffect("Common:boom");
    TUtility::Vibrate(3);
    SpawnParticleEffect("boom", centre);
    if (Camera* camera = Camera::main()) CameraShake::ShakeCamera(camera->gameObject());
}

}  // namespace tw::game
