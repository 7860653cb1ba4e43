/*
 * Keeps a hand of meshes in the world over a point of the screen. A new position goes through
 * Place, which needs the main camera and runs on that call alone, so a camera move shows only once
 * the position is set again.
 */
#include "game/play/PlayGuideHand.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace tw::game {

namespace {
/// Distance in front of the camera when the screen ray never meets the plane.
constexpr float kFallbackDepth = 10.0f;
}  // namespace

void GuideHandMesh::SetHandPosition(const Vector2& position) {
    m_Position = position;
    Place();
}

void GuideHandMesh::SetHandScale(float scale) {
    m_Scale = scale;
    transform().SetLocalScale(Vector3{scale * m_Size});
}

void GuideHandMesh::SetHandColor(const Color& color) {
    m_Color = color;
    const auto meshes = gameObject().GetComponentsInChildren<MeshRenderer>(GameObject::Inactive::Include);
    if (m_BaseColors.size() != meshes.size()) {
        m_BaseColors.clear();
        for (const MeshRenderer* mesh : meshes) m_BaseColors.push_back(mesh->material().color());
    }
    // Tints multiply the stored colours, not the current ones, so repeated calls do not compound:
    // a base alpha of 0.8 under a tint of 0.5 gives 0.4 each time.
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Color& base = m_BaseColors[i];
        meshes[i]->material().SetColor(Color{base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a});
    }
}

void GuideHandMesh::Place() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(m_Position);
    Vector3 point = camera->ScreenToWorldPoint(Vector3{m_Position, kFallbackDepth});
    if (std::abs(ray.direction.y) > 1e-4f) {
        // From height 12 to a plane at 1.5 with direction.y -0.5, this gives 21; a negative result
        // lies behind the ray, so the fallback point stays.
        const float along = (m_Height - ray.origin.y) / ray.direction.y;
        if (along > 0.0f) point = ray.GetPoint(along);
    }
    transform().SetPositionAndRotation(point, camera->transform().rotation());
}

}  // namespace tw::game
