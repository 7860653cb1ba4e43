#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw {

class PropertyReader;

/// The scene's directional light (sunlight): shines along its object's forward
/// (+z) axis. Only the first enabled light is used. It also carries the ambient
/// light that fills everything, as a sky colour from above and a ground colour
/// from below.
class Light : public Component {
    TW_COMPONENT(Light)
public:
    enum class Shadows { None, Soft };

    /// The first enabled light; nullptr when there is none.
    static Light* main();

    template <class Field>
    static void ListFields(Field& field) {
        field("color", &Light::m_color);
        field("intensity", &Light::m_intensity);
        field("shadows", &Light::m_shadows);
        field("shadowStrength", &Light::m_shadowStrength);
        field("shadowDistance", &Light::m_shadowDistance);
        field("ambientSkyColor", &Light::m_ambientSky);
        field("ambientGroundColor", &Light::m_ambientGround);
    }

    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    Shadows shadows() const { return m_shadows; }
    void SetShadows(Shadows shadows) { m_shadows = shadows; }
    /// How dark shadows are: 0 none, 1 the light fully blocked.
    float shadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float strength) { m_shadowStrength = strength; }
    /// Casters further than this from the camera cast no shadow.
    float shadowDistance() const { return m_shadowDistance; }
    void SetShadowDistance(float distance) { m_shadowDistance = distance; }
    const Color& ambientSkyColor() const { return m_ambientSky; }
    const Color& ambientGroundColor() const { return m_ambientGround; }
    void SetAmbient(const Color& sky, const Color& ground);

    /// The unit direction the light travels.
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    Color m_color{1.0f, 0.97f, 0.92f, 1.0f};
    float m_intensity = 0.7f;
    Shadows m_shadows = Shadows::Soft;
    float m_shadowStrength = 0.6f;
    float m_shadowDistance = 60.0f;
    Color m_ambientSky{0.46f, 0.44f, 0.47f, 1.0f};
    Color m_ambientGround{0.42f, 0.38f, 0.40f, 1.0f};
};

/// Read by name ("None", "Soft").
void ReadField(const PropertyReader& properties, std::string_view key, Light::Shadows& shadows);

}  // namespace tw
