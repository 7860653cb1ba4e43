#pragma once
#include <span>

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace tw::gl {

/// The light's view of the scene for one frame.
struct ShadowFit {
    bool valid = false;
    Matrix4 viewProjection{1.0f};  ///< world to the light's clip space
    Matrix4 textureMatrix{1.0f};   ///< world to shadow map coordinates (0..1)
    float texelWorldSize = 0.0f;   ///< the larger side of a texel
};

/// Fits the light's orthographic view around the part of the camera's view that
/// shadows can fall on: across the light, the overlap of the view and the
/// casters; along the light, from the nearest caster to the furthest. A light
/// from above projects along itself onto the ground, so that the map's texels
/// line up with the world's x and z axes (the grid levels are built on) and
/// straight shadow edges along them come out smooth. A light near the horizon
/// is seen square on instead, the map's vertical along the camera's
/// `viewForward` as the light sees it.
/// `viewCorners` bound the part of the view that takes shadows (see ViewInBox);
/// `casterSpheres` are world bounding spheres (xyz centre, w radius).
ShadowFit FitShadow(const Vector3& lightDirection, const Vector3& viewForward, std::span<const Vector3> viewCorners,
                    std::span<const Vector4> casterSpheres, int mapSize);

/// A square depth texture that the lit shader samples with comparison.
class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    void Ensure(int size);
    void BindForDrawing() const;
    GLuint texture() const { return m_texture; }
    int size() const { return m_size; }

private:
    int m_size = 0;
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
};

}  // namespace tw::gl
