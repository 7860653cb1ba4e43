// Template reading for the render components, kept apart from the components so
// that their own files need nothing from the resources module.
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<TrailRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
}

void Camera::Read(const PropertyReader& properties) {
    properties.Read("fieldOfView", m_fieldOfView);
    properties.Read("referenceAspect", m_referenceAspect);
    float nearPlane = m_near;
    float farPlane = m_far;
    properties.Read("nearClipPlane", nearPlane);
    properties.Read("farClipPlane", farPlane);
    SetClipPlanes(nearPlane, farPlane);
    properties.Read("backgroundColor", m_backgroundColor);
    properties.ReadEnum("clearFlags", m_clearFlags, {"SolidColor", "DepthOnly", "Nothing"});
    properties.Read("depth", m_depth);
    int mask = static_cast<int>(m_cullingMask);
    properties.Read("cullingMask", mask);
    m_cullingMask = static_cast<uint32_t>(mask);
    properties.Read("fogStart", m_fogStart);
    properties.Read("fogEnd", m_fogEnd);
}

void Light::Read(const PropertyReader& properties) {
    properties.Read("color", m_color);
    properties.Read("intensity", m_intensity);
    properties.ReadEnum("shadows", m_shadows, {"None", "Soft"});
    properties.Read("shadowStrength", m_shadowStrength);
    properties.Read("shadowDistance", m_shadowDistance);
    properties.Read("ambientSkyColor", m_ambientSky);
    properties.Read("ambientGroundColor", m_ambientGround);
}

void Material::Read(const PropertyReader& properties) {
    std::string shader(shaderName());
    properties.Read("shader", shader);
    if (!SetShader(shader))
        properties.Fail("shader", "unknown shader \"" + shader + "\" (Lit, Unlit, Transparent, RotateUV)");
    properties.Read("color", m_color);
    properties.Read("texture", m_mainTexture);
    properties.Read("textureOffset", m_mainTextureOffset);
    properties.Read("textureScale", m_mainTextureScale);
    properties.Read("glossiness", m_glossiness);
    properties.Read("angle", m_angle);
}

void MeshRenderer::Read(const PropertyReader& properties) {
    std::string mesh = m_mesh;
    properties.Read("mesh", mesh);
    SetMesh(mesh);
    properties.Read("castShadows", m_castShadows);
    properties.Read("receiveShadows", m_receiveShadows);
    if (properties.Has("material")) m_material.Read(properties.Child("material"));
}

void LineRenderer::Read(const PropertyReader& properties) {
    properties.Read("positions", m_positions);
    float width = m_startWidth;
    if (properties.Has("width")) {
        properties.Read("width", width);
        SetWidth(width);
    }
    properties.Read("startWidth", m_startWidth);
    properties.Read("endWidth", m_endWidth);
    if (properties.Has("color")) {
        Color color;
        properties.Read("color", color);
        SetColor(color);
    }
    properties.Read("startColor", m_startColor);
    properties.Read("endColor", m_endColor);
    properties.Read("texture", m_texture);
    properties.Read("textureTileLength", m_textureTileLength);
    properties.Read("useWorldSpace", m_useWorldSpace);
}

void TrailRenderer::Read(const PropertyReader& properties) {
    properties.Read("time", m_time);
    if (properties.Has("width")) {
        float width = m_startWidth;
        properties.Read("width", width);
        SetWidth(width);
    }
    properties.Read("startWidth", m_startWidth);
    properties.Read("endWidth", m_endWidth);
    properties.Read("startColor", m_startColor);
    properties.Read("endColor", m_endColor);
    properties.Read("minVertexDistance", m_minVertexDistance);
    properties.Read("emitting", m_emitting);
    properties.Read("texture", m_texture);
}

void ParticleSystem::Read(const PropertyReader& properties) {
    std::string effect = m_effectName;
    properties.Read("effect", effect);
    if (effect != m_effectName) {
        Result<std::shared_ptr<const ParticleEffect>> loaded = ParticleEffect::Load(effect);
        if (!loaded) properties.Fail("effect", loaded.error());
        SetEffect(std::move(*loaded));
        m_effectName = effect;
    }
    properties.Read("playOnAwake", m_playOnAwake);
    properties.Read("destroyAfterDuration", m_destroyAfterDuration);
    properties.Read("scale", m_scale);
}

}  // namespace tw
