#include "game/play/PieceRules.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace tw::game {

GameObject& BodyObjectOf(const Collider& collider) {
    if (Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

bool IsPieceBody(const Collider& collider) { return BodyObjectOf(collider).layer() == kPiecesLayer; }

GameObject* SpawnParticleEffect(std::string_view name, const Vector3& position) {
    if (!Runtime::HasCurrent()) return nullptr;
    // The effect files are effects, not templates, so the player is put together here.
    GameObject& effect = Runtime::Current().world().CreateObject(std::string(name));
    effect.transform().SetPosition(position);
    auto& particles = effect.AddComponent<ParticleSystem>(name);
    particles.SetDestroyAfterDuration(true);
    // A missing effect plays nothing and would never remove itself.
    if (!particles.effect()) Destroy(effect);
    return &effect;
}

}  // namespace tw::game
