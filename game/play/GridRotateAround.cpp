/*
 * Spreads the children of an object around a pivot by turning each one from the same starting
 * point; with a SpaceAngle of 90, children 0 to 3 stand at 0, 90, 180 and 270 degrees.
 */
#include "game/play/GridRotateAround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace tw::game {

void GridRotateAround::GridItem() {
    if (!Center) {
        Log::Warning("GridRotateAround on '" + gameObject().name() + "' has no Center");
        return;
    }
    const Vector3 pivot = Center->transform().position();
    const Vector3 depthAxis{0.0f, 0.0f, 1.0f};
    Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        Transform& child = *own.GetChild(i);
        // Back to the shared start first, so a second run does not turn the already placed
        // positions further.
        child.SetLocalPosition(Vector3{0.0f});
        const Quaternion turn = glm::angleAxis(glm::radians(static_cast<float>(i) * SpaceAngle), depthAxis);
        child.SetPositionAndRotation(pivot + turn * (child.position() - pivot),
                                     glm::normalize(turn * child.rotation()));
        if (ResetRotate) child.SetLocalRotation(Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    }
}

}  // namespace tw::game
