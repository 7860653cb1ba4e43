#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/ComponentRef.h"

namespace tw {
class MeshRenderer;
}

namespace tw::game {

/// Turns a material's texture steadily: drives "_Angle" of a "RotateUV" material.
class RotateUV : public tw::Behaviour {
    TW_COMPONENT(RotateUV)

public:
    /// The renderer whose material turns; the object's own when unset. A template
    /// names the renderer's object.
    ComponentRef<MeshRenderer> m_Renderer;
    /// Degrees per second.
    float Speed = 10.0f;
    /// Degrees, in [0, 360).
    float m_Angle = 0.0f;

    static constexpr float kDegreesToRadians = 0.017453292f;

    template <class Field>
    static void ListFields(Field& field) {
        field("Speed", &RotateUV::Speed);
        field("m_Renderer", &RotateUV::m_Renderer);
    }

    void Start() override;
    void Update() override;
};

}  // namespace tw::game
