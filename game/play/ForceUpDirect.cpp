#include "game/play/ForceUpDirect.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace tw::game {

void ForceUpDirect::Update() {
    // The smallest turn that stands the up axis straight, so the object keeps its heading.
    Transform& own = transform();
    own.SetRotation(glm::normalize(FromToRotation(own.up(), Vector3{0.0f, 1.0f, 0.0f}) * own.rotation()));
}

}  // namespace tw::game
