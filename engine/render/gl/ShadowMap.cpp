#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace tw::gl {

namespace {

/// Lights this close to level or below keep the map square to the light.
constexpr float kLowestObliqueLight = 0.25f;

/// World to the light's view: x and y across the map, z along the light.
Matrix4 LightView(const Vector3& forward, const Vector3& viewForward) {
    if (forward.y < -kLowestObliqueLight) {
        // Along the light onto the ground: a point's map position is where its light
        // ray meets the plane y = 0, so the map's texel rows run along world x and z.
        // The walls and floors of a level are laid out on those axes, and their
        // shadow edges then fall along whole texels instead of in stairs across them.
        const Vector3 acrossX{1.0f, -forward.x / forward.y, 0.0f};
        const Vector3 acrossZ{0.0f, -forward.z / forward.y, 1.0f};
        return glm::transpose(Matrix4(Vector4(acrossX, 0.0f), Vector4(acrossZ, 0.0f), Vector4(forward, 0.0f),
                                      Vector4(0.0f, 0.0f, 0.0f, 1.0f)));
    }
    Vector3 up = viewForward - forward * glm::dot(viewForward, forward);
    if (glm::length(up) < 1e-3f) up = std::abs(forward.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    return glm::lookAtLH(Vector3{0.0f}, forward, glm::normalize(up));
}

}  // namespace

ShadowFit FitShadow(const Vector3& lightDirection, const Vector3& viewForward, std::span<const Vector3> viewCorners,
                    std::span<const Vector4> casterSpheres, int mapSize) {
    ShadowFit fit;
    if (casterSpheres.empty() || viewCorners.empty() || mapSize <= 0) return fit;
    const Vector3 forward = glm::normalize(lightDirection);
    const Matrix4 view = LightView(forward, viewForward);
    // How far a sphere of radius 1 reaches along each of the view's axes.
    const Vector3 reach{glm::length(Vector3(glm::row(view, 0))), glm::length(Vector3(glm::row(view, 1))),
                        glm::length(Vector3(glm::row(view, 2)))};

    Vector3 viewLow{1e30f}, viewHigh{-1e30f};
    for (const Vector3& corner : viewCorners) {
        const Vector3 light = Vector3(view * Vector4(corner, 1.0f));
        viewLow = glm::min(viewLow, light);
        viewHigh = glm::max(viewHigh, light);
    }
    Vector3 casterLow{1e30f}, casterHigh{-1e30f};
    for (const Vector4& sphere : casterSpheres) {
        const Vector3 light = Vector3(view * Vector4(Vector3(sphere), 1.0f));
        const Vector3 radius = reach * sphere.w;
        // Casters wholly outside the view across the light cannot shadow it.
        if (light.x + radius.x < viewLow.x || light.x - radius.x > viewHigh.x || light.y + radius.y < viewLow.y ||
            light.y - radius.y > viewHigh.y) {
            continue;
        }
        casterLow = glm::min(casterLow, light - radius);
        casterHigh = glm::max(casterHigh, light + radius);
    }
    if (casterLow.x > casterHigh.x) return fit;
    Vector2 low{std::max(viewLow.x, casterLow.x), std::max(viewLow.y, casterLow.y)};
    Vector2 high{std::min(viewHigh.x, casterHigh.x), std::min(viewHigh.y, casterHigh.y)};
    if (low.x >= high.x || low.y >= high.y) return fit;

    // Square texels: a side finer than the other would cost texture reads and
    // shadow fill out of all proportion to what it shows. Snapped to a texel grid
    // so that still scenes do not shimmer.
    const Vector2 sides = (high - low) * 1.02f + Vector2{0.1f};
    const Vector2 extent{std::max(sides.x, sides.y)};
    const Vector2 texel = extent / static_cast<float>(mapSize);
    Vector2 centre = (low + high) * 0.5f;
    centre = glm::floor(centre / texel) * texel;
    low = centre - extent * 0.5f;
    high = centre + extent * 0.5f;
    const float nearPlane = casterLow.z - 0.5f;
    const float farPlane = casterHigh.z + 0.5f;
    const Matrix4 projection = glm::orthoLH_NO(low.x, high.x, low.y, high.y, nearPlane, farPlane);

    const Matrix4 toTexture = glm::scale(glm::translate(Matrix4{1.0f}, Vector3{0.5f}), Vector3{0.5f});
    fit.valid = true;
    fit.viewProjection = projection * view;
    fit.textureMatrix = toTexture * fit.viewProjection;
    fit.texelWorldSize = std::max(texel.x, texel.y);
    return fit;
}

ShadowMap::~ShadowMap() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
}

void ShadowMap::Ensure(int size) {
    size = std::max(size, 16);
    if (size == m_size && m_texture) return;
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    m_size = size;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Sixteen bits span the casters' depth finely enough, and half the bytes of a
    // float map keep a tightly fitted map (read across all of it) in the cache.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map reads the far plane: lit, with no test in the shader.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farPlane[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farPlane);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size, m_size);
}

}  // namespace tw::gl
