#include "game/play/KeyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/play/GameManager.h"
#include "game/play/PieceRules.h"
#include "game/sound/Common.h"

namespace tw::game {

void KeyUnit::OnTriggerEnter(Collider& other) {
    // Two pieces entering in the same step still pick it up once.
    if (b_IsGet || !IsPieceBody(other)) return;
    b_IsGet = true;
    const Vector3 position = transform().position();
    Destroy(gameObject());
    if (GameManager::Instance) GameManager::Instance->AddKey();
    SpawnParticleEffect("yaoshi", position);
    Common::PlaySoundEffect("Common:pickup");
}

}  // namespace tw::game
