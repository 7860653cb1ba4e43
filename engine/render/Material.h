#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class PropertyReader;

/// The built-in shaders a material can name.
enum class ShaderKind {
    Lit,          ///< soft diffuse light, shadows, a gentle highlight
    Unlit,        ///< flat colour (times texture)
    Transparent,  ///< Lit, blended by the colour's alpha, drawn back to front after opaque things
    RotateUV,     ///< Unlit and blended, its texture turned by "_Angle" radians about the centre
};
/// The shader called "Lit", "Unlit", "Transparent" or "RotateUV"; nothing for other names.
std::optional<ShaderKind> FindShader(std::string_view shaderName);
/// Read by name; an unknown name is a load error.
void ReadField(const PropertyReader& properties, std::string_view key, ShaderKind& shader);

/// How a surface looks: a shader, a colour, an optional texture and named
/// properties. A value type: each renderer owns its material and copying a
/// renderer copies it, so changing one renderer's colour never changes another's.
/// Renderers whose materials differ only in colour, texture offset or float
/// properties still share one instanced draw; those values travel per instance.
///
/// Known properties: colour "_Color" (the main colour, with alpha), floats "_Angle"
/// (RotateUV, radians) and "_Glossiness" (Lit/Transparent highlight, 0..1).
/// Others are kept for game code but not drawn.
class Material {
public:
    explicit Material(std::string_view shaderName = "Lit");

    /// "Lit", "Unlit", "Transparent" or "RotateUV"; false (and Lit) for other names.
    bool SetShader(std::string_view shaderName);
    ShaderKind shaderKind() const { return m_shader; }
    std::string_view shaderName() const;
    bool transparent() const { return m_shader == ShaderKind::Transparent || m_shader == ShaderKind::RotateUV; }

    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    void SetColor(std::string_view name, const Color& color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    /// A resource path under the assets root ("Textures/Stripes"; ".png" may be
    /// left off); empty for none.
    const std::string& mainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::string resourcePath) { m_mainTexture = std::move(resourcePath); }
    const Vector2& mainTextureOffset() const { return m_mainTextureOffset; }
    void SetMainTextureOffset(const Vector2& offset) { m_mainTextureOffset = offset; }
    const Vector2& mainTextureScale() const { return m_mainTextureScale; }
    void SetMainTextureScale(const Vector2& scale) { m_mainTextureScale = scale; }

    /// What templates give. A copy of a material is the whole value, named
    /// properties included.
    template <class Field>
    static void ListFields(Field& field) {
        field("shader", &Material::m_shader);
        field("color", &Material::m_color);
        field("texture", &Material::m_mainTexture);
        field("textureOffset", &Material::m_mainTextureOffset);
        field("textureScale", &Material::m_mainTextureScale);
        field("glossiness", &Material::m_glossiness);
        field("angle", &Material::m_angle);
    }

private:
    ShaderKind m_shader = ShaderKind::Lit;
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_angle = 0.0f;
    float m_glossiness = 0.35f;
    std::string m_mainTexture;
    Vector2 m_mainTextureOffset{0.0f};
    Vector2 m_mainTextureScale{1.0f};
    std::vector<std::pair<std::string, float>> m_floats;
    std::vector<std::pair<std::string, Color>> m_colors;
};

}  // namespace tw
