#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tw {
class GameObject;
class MeshRenderer;
class PropertyReader;
}  // namespace tw

namespace tw::game {

/// Turns a material's texture steadily: drives "_Angle" of a "RotateUV" material.
class RotateUV : public tw::Behaviour {
    TW_COMPONENT(RotateUV)

public:
    /// The renderer whose material turns; the object's own when unset.
    Handle<MeshRenderer> m_Renderer;
    /// Degrees per second.
    float Speed = 10.0f;
    /// Degrees, in [0, 360).
    float m_Angle = 0.0f;
    /// A template may name the renderer's object instead.
    Handle<GameObject> m_RendererObject;

    static constexpr float kDegreesToRadians = 0.017453292f;

    void Start() override;
    void Update() override;

    /// Keys: Speed, m_Renderer (a path in the template).
    void Read(const PropertyReader& properties);
    void OnCloned(const CloneMap& map) override;
};

}  // namespace tw::game
