/*
 * Shared helpers for the pieces: finding the object a collider moves with, testing its layer, and
 * placing one-off particle effects.
 */
#include "game/play/PieceRules.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Layers.h"
#include "game/progress/TUtility.h"

namespace tw::game {

GameObject& BodyObjectOf(const Collider& collider) {
    // A collider may sit on a child object, so the layer test must look at the object that carries
    // the body.
    if (Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

bool IsPieceBody(const Collider& collider) { return BodyObjectOf(collider).layer() == kPiecesLayer; }

GameObject* SpawnParticleEffect(std::string_view name, const Vector3& position) {
    if (!Runtime::HasCurrent()) return nullptr;
    GameObject* effect = TUtility::CreatParticle(name, nullptr);
    if (!effect) return nullptr;
    effect->transform().SetPosition(position);
    // It woke playing where it was made, at the world's origin: start it again here.
    if (auto* particles = effect->GetComponent<ParticleSystem>()) {
        // Clear drops what was already emitted at the origin before Play restarts the effect.
        particles->Clear();
        particles->Play();
    }
    return effect;
}

}  // namespace tw::game
