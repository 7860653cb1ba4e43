/*
 * Decides whether a level has settled by looking for one body that still matters; the first one
 * found ends the search.
 */
#include "game/play/LevelRest.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/DominoUnit.h"

namespace tw::game {

namespace {

bool IsMoving(const Rigidbody& body) {
    return glm::length(body.velocity()) > LevelRest::kRestSpeed ||
           glm::length(body.angularVelocity()) > LevelRest::kRestSpin;
}

}  // namespace

bool LevelRest::MayStillFall(const DominoUnit& piece, const Rigidbody& body) {
    if (!piece.IsCollision() || piece.IsDown()) return false;
    if (piece.IsFallenUnit) return IsMoving(body);
    // Turning its up axis over, not spinning about it.
    const float turning = glm::length(glm::cross(body.angularVelocity(), piece.transform().up()));
    // The cross product drops spin about the up axis: with up (0, 1, 0), a spin of (0, 5, 0) gives
    // 0, while (0.1, 0, 0) gives 0.1, which counts only for a leaning piece.
    return turning > (piece.TiltDegrees() > kLeanDegrees ? kLeanSpin : kRestSpin);
}

bool LevelRest::IsAtRest(const GameObject& level) {
    const float outOfPlay = level.transform().position().y - kOutOfPlayDepth;
    for (const Rigidbody* body : level.GetComponentsInChildren<Rigidbody>()) {
        if (!body->enabled() || body->isKinematic() || body->IsSleeping()) continue;
        if (const DominoUnit* piece = body->gameObject().GetComponent<DominoUnit>()) {
            if (MayStillFall(*piece, *body)) return false;
        }
        // Tested after the piece check, because a struck piece falling below the board may still
        // come to count.
        if (body->transform().position().y < outOfPlay) continue;
        if (IsMoving(*body)) return false;
    }
    return true;
}

}  // namespace tw::game
