/*
 * Computes a camera's view and projection and converts points between world, viewport and screen
 * space. The matrices are worked out anew on each call from the transform, the clip planes and the
 * size of the target texture or, without one, the screen. Both directions of conversion rely on
 * the same adjusted field of view and on z being the distance along the view direction, so a
 * change to one has to be matched in the other. Enabled cameras are entered in a shared scene
 * list, which main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLists.h"

namespace tw {

// The first listed camera with the tag wins. Without one the first in the list is used, and null
// is returned when the list is empty.
Camera* Camera::main() {
    const auto& cameras = SceneLists::cameras().items();
    for (Camera* camera : cameras) {
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// The setters store any values, and the limits are applied on reading. Near is at least 0.0001 and
// far at least 0.1% beyond it, so near 1 with far 0.5 gives far 1.001 and the projection never
// divides by a zero depth range.
float Camera::nearClipPlane() const { return std::max(m_near, 1e-4f); }
float Camera::farClipPlane() const { return std::max(m_far, nearClipPlane() * 1.001f); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    m_near = nearPlane;
    m_far = farPlane;
}

void Camera::SetFog(float start, float end) {
    m_fogStart = start;
    m_fogEnd = end;
}

int Camera::pixelWidth() const { return m_targetTexture ? m_targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return m_targetTexture ? m_targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

float Camera::VerticalFieldOfViewFor(float targetAspect) const {
    if (targetAspect <= 0.0f || targetAspect >= m_referenceAspect) return m_fieldOfView;
    // Narrower than the reference: widen vertically so the horizontal half-extent
    // tan(v/2) * aspect stays that of the reference.
    const float halfTangent = std::tan(glm::radians(m_fieldOfView) * 0.5f) * m_referenceAspect / targetAspect;
    // With a field of view of 60 degrees, a reference aspect of 2 and a target of 1, the half
    // tangent grows from 0.577 to 1.155, which gives about 98 degrees.
    return glm::degrees(2.0f * std::atan(halfTangent));
}

float Camera::verticalFieldOfView() const { return VerticalFieldOfViewFor(aspect()); }

Matrix4 Camera::viewMatrix() const {
    const Transform& own = transform();
    const Vector3 eye = own.position();
    return glm::lookAtLH(eye, eye + own.forward(), own.up());
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), nearClipPlane(), farClipPlane());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = viewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Behind the camera the division flips the point; engines report it as is.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Clip space runs from -1 to 1 and is mapped to 0 to 1. The z returned is the view depth, not
    // the clip depth, because ViewportToWorldPoint expects exactly that.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

// Undoes the projection by scaling the offset from the centre by the half-extent of the view at
// that depth. A viewport point of (0.5, 0.5) lands straight ahead of the camera.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfTangent = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    const float depth = viewport.z;
    const Vector4 view{(viewport.x * 2.0f - 1.0f) * halfTangent * aspect() * depth,
                       (viewport.y * 2.0f - 1.0f) * halfTangent * depth, depth, 1.0f};
    return Vector3(glm::inverse(viewMatrix()) * view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(std::max(pixelWidth(), 1)),
                                 screen.y / static_cast<float>(std::max(pixelHeight(), 1)), screen.z});
}

// The ray starts on the near plane. Its direction comes from a second point one unit deeper, so
// the difference is never zero before it is normalized.
Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane()});
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane() + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::OnEnable() { SceneLists::cameras().Add(this); }
void Camera::OnDisable() { SceneLists::cameras().Remove(this); }
// main() follows the pointers in the list, so a destroyed camera must not remain in it.
Camera::~Camera() { SceneLists::cameras().Remove(this); }

}  // namespace tw
