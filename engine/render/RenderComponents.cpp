// Template reading for the render components' own field types, kept apart from the
// components so that their own files need nothing from the resources module.
#include "engine/render/RenderComponents.h"

#include <cctype>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StartEnd.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

namespace {

// Reads a two-ended value from up to three keys. The plain key sets both ends, then the start and
// end keys are read over it, so they win: for "width" those are "startWidth" and "endWidth". The
// order of the reads is what lets a template give one common value and change just one end.
template <class T>
void ReadStartEnd(const PropertyReader& properties, std::string_view key, StartEnd<T>& value) {
    if (properties.Has(key)) {
        T both = value.start;
        properties.Read(key, both);
        value = {both, both};
    }
    std::string ends(key);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    ends[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ends[0])));
    properties.Read("start" + ends, value.start);
    properties.Read("end" + ends, value.end);
}

}  // namespace

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<TrailRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
}

void ReadField(const PropertyReader& properties, std::string_view key, Camera::ClearFlags& flags) {
    properties.ReadEnum(key, flags, {"SolidColor", "DepthOnly", "Nothing"});
}

// The field is listed like the others, so it needs a reader, but the value parameter is unnamed
// because nothing is ever stored in it.
void ReadField(const PropertyReader& properties, std::string_view key, std::shared_ptr<RenderTexture>&) {
    if (properties.Has(key)) properties.Fail(key, "a camera's target texture is set by code, not by templates");
}

void ReadField(const PropertyReader& properties, std::string_view key, DrawOrder& order) {
    properties.ReadEnum(key, order, {"InScene", "OnTop"});
}

void ReadField(const PropertyReader& properties, std::string_view key, Light::Shadows& shadows) {
    properties.ReadEnum(key, shadows, {"None", "Soft"});
}

void ReadField(const PropertyReader& properties, std::string_view key, ShaderKind& shader) {
    if (!properties.Has(key)) return;
    std::string name;
    properties.Read(key, name);
    const std::optional<ShaderKind> found = FindShader(name);
    // found is dereferenced right after this, so the code relies on Fail not returning.
    if (!found) properties.Fail(key, "unknown shader \"" + name + "\" (Lit, Unlit, Transparent, RotateUV)");
    shader = *found;
}

void ReadField(const PropertyReader& properties, std::string_view key, StartEnd<float>& value) {
    ReadStartEnd(properties, key, value);
}

void ReadField(const PropertyReader& properties, std::string_view key, StartEnd<Color>& value) {
    ReadStartEnd(properties, key, value);
}

void ReadField(const PropertyReader& properties, std::string_view key, NamedParticleEffect& effect) {
    // Starting from the current name means an absent key leaves the name unchanged, and the early
    // return below then keeps the effect already held without loading it again.
    std::string name = effect.name;
    properties.Read(key, name);
    if (name == effect.name) return;
    Result<std::shared_ptr<const ParticleEffect>> loaded = ParticleEffect::Load(name);
    if (!loaded) properties.Fail(key, loaded.error());
    // Name and effect are replaced together, after the load has succeeded, so they stay in step.
    effect = {std::move(name), std::move(*loaded)};
}

}  // namespace tw
