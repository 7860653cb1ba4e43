/*
 * Keeps a surface's shader choice and its named values. The names _Color, _Angle and _Glossiness
 * go straight to their own fields, so named and direct access see the same value; other names go
 * into small lists searched from the front. Setting a name overwrites its entry or appends one, so
 * each list holds a name once.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace tw {

namespace {
// In the order of ShaderKind: FindShader casts an index to the enum and shaderName() casts it
// back, so a new shader must take the same place in both.
constexpr std::array<std::string_view, 4> kShaderNames{"Lit", "Unlit", "Transparent", "RotateUV"};

// The pointer leads into the vector, so it is good only until the next entry is added.
template <class Value>
Value* FindNamed(std::vector<std::pair<std::string, Value>>& values, std::string_view name) {
    auto found = std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == name; });
    return found == values.end() ? nullptr : &found->second;
}
template <class Value>
const Value* FindNamed(const std::vector<std::pair<std::string, Value>>& values, std::string_view name) {
    auto found = std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == name; });
    return found == values.end() ? nullptr : &found->second;
}
}  // namespace

std::optional<ShaderKind> FindShader(std::string_view shaderName) {
    for (size_t index = 0; index < kShaderNames.size(); ++index) {
        if (kShaderNames[index] == shaderName) return static_cast<ShaderKind>(index);
    }
    return std::nullopt;
}

Material::Material(std::string_view shaderName) { SetShader(shaderName); }

bool Material::SetShader(std::string_view shaderName) {
    if (const std::optional<ShaderKind> found = FindShader(shaderName)) {
        m_shader = *found;
        return true;
    }
    Log::Warning("Material: unknown shader \"" + std::string(shaderName) + "\", using Lit");
    // An unknown name does not keep the previous shader.
    m_shader = ShaderKind::Lit;
    return false;
}

std::string_view Material::shaderName() const { return kShaderNames[static_cast<size_t>(m_shader)]; }

void Material::SetColor(std::string_view name, const Color& color) {
    if (name == "_Color") {
        m_color = color;
    } else if (Color* existing = FindNamed(m_colors, name)) {
        *existing = color;
    } else {
        m_colors.emplace_back(std::string(name), color);
    }
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return m_color;
    const Color* existing = FindNamed(m_colors, name);
    return existing ? *existing : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void Material::SetFloat(std::string_view name, float value) {
    if (name == "_Angle") {
        m_angle = value;
    } else if (name == "_Glossiness") {
        m_glossiness = value;
    } else if (float* existing = FindNamed(m_floats, name)) {
        *existing = value;
    } else {
        m_floats.emplace_back(std::string(name), value);
    }
}

float Material::GetFloat(std::string_view name) const {
    if (name == "_Angle") return m_angle;
    if (name == "_Glossiness") return m_glossiness;
    const float* existing = FindNamed(m_floats, name);
    return existing ? *existing : 0.0f;
}

// Tells a stored 0 from the 0 that GetFloat gives for a missing name. The three built-in names are
// always present, and the answer does not say whether a name is a colour or a float.
bool Material::HasProperty(std::string_view name) const {
    return name == "_Color" || name == "_Angle" || name == "_Glossiness" || FindNamed(m_floats, name) ||
           FindNamed(m_colors, name);
}

}  // namespace tw
