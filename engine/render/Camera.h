#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace tw {

class PropertyReader;
class RenderTexture;

/// Set by code only: a template that names one fails to load.
void ReadField(const PropertyReader& properties, std::string_view key, std::shared_ptr<RenderTexture>& texture);

/// A perspective view of the world, looking along its object's +z (forward) with
/// +y up. World space is left-handed, so for a camera looking down, screen right
/// is world +x and screen up is world +z.
///
/// The field of view is vertical at the reference aspect (9:16 portrait). On a
/// window narrower than that, the vertical angle grows so that the horizontal
/// extent stays the reference one: a portrait layout is never cropped sideways.
///
/// Screen points are in pixels of the camera's target (the screen, or its target
/// texture) with the origin at the bottom-left corner, x right, y up; the z of a
/// screen point is the distance in world units in front of the camera.
class Camera : public Component {
    TW_COMPONENT(Camera)
public:
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    /// The first enabled camera tagged "MainCamera", else the first enabled camera;
    /// nullptr when there is none.
    static Camera* main();

    /// The settings; a copy takes these, the target texture included.
    template <class Field>
    static void ListFields(Field& field) {
        field("fieldOfView", &Camera::m_fieldOfView);
        field("referenceAspect", &Camera::m_referenceAspect);
        field("nearClipPlane", &Camera::m_near);
        field("farClipPlane", &Camera::m_far);
        field("backgroundColor", &Camera::m_backgroundColor);
        field("clearFlags", &Camera::m_clearFlags);
        field("depth", &Camera::m_depth);
        field("cullingMask", &Camera::m_cullingMask);
        field("fogStart", &Camera::m_fogStart);
        field("fogEnd", &Camera::m_fogEnd);
        field("targetTexture", &Camera::m_targetTexture);
    }

    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float referenceAspect() const { return m_referenceAspect; }
    void SetReferenceAspect(float widthOverHeight) { m_referenceAspect = widthOverHeight; }
    /// The near plane stays in front of the eye and the far plane beyond it, whatever
    /// was given.
    float nearClipPlane() const;
    float farClipPlane() const;
    void SetClipPlanes(float nearPlane, float farPlane);
    const Color& backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    ClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(ClearFlags flags) { m_clearFlags = flags; }
    /// Cameras draw in increasing depth; texture targets before the screen.
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    /// Bit n set: objects on layer n are drawn.
    uint32_t cullingMask() const { return static_cast<uint32_t>(m_cullingMask); }
    void SetCullingMask(uint32_t mask) { m_cullingMask = static_cast<int>(mask); }
    /// Distances over which drawn surfaces fade into the background colour; no
    /// fading when the end is not beyond the start.
    float fogStart() const { return m_fogStart; }
    float fogEnd() const { return m_fogEnd; }
    void SetFog(float start, float end);

    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

    /// Size of what the camera draws into: its target texture, else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// The vertical field of view in degrees actually used at the current aspect.
    float verticalFieldOfView() const;
    /// The vertical field of view in degrees for a target of the given aspect.
    float VerticalFieldOfViewFor(float aspect) const;

    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    float m_fieldOfView = 60.0f;
    float m_referenceAspect = 9.0f / 16.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Color m_backgroundColor{255.0f / 255.0f, 79.0f / 255.0f, 155.0f / 255.0f, 1.0f};
    ClearFlags m_clearFlags = ClearFlags::SolidColor;
    float m_depth = 0.0f;
    int m_cullingMask = -1;  ///< as templates write it; every bit set
    float m_fogStart = 0.0f;
    float m_fogEnd = 0.0f;
    std::shared_ptr<RenderTexture> m_targetTexture;
};

/// Read by name ("SolidColor", "DepthOnly", "Nothing").
void ReadField(const PropertyReader& properties, std::string_view key, Camera::ClearFlags& flags);

}  // namespace tw
