#include "game/play/LevelRest.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace tw::game {

bool LevelRest::IsAtRest(const GameObject& level) {
    const float outOfPlay = level.transform().position().y - kOutOfPlayDepth;
    for (const Rigidbody* body : level.GetComponentsInChildren<Rigidbody>()) {
        if (!body->enabled() || body->isKinematic() || body->IsSleeping()) continue;
        if (body->transform().position().y < outOfPlay) continue;
        if (glm::length(body->velocity()) > kRestSpeed) return false;
        if (glm::length(body->angularVelocity()) > kRestSpin) return false;
    }
    return true;
}

}  // namespace tw::game
