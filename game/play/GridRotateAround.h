#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tw::game {

/// Lays its children out on a circle around a centre, evenly spaced (an authoring
/// step: GridItem runs on demand, not every frame).
class GridRotateAround : public tw::Behaviour {
    TW_COMPONENT(GridRotateAround)

public:
    /// A path in the template.
    Handle<GameObject> Center;
    /// Degrees between neighbours.
    float SpaceAngle = 0.0f;
    /// Whether each child's rotation is reset after it has been placed.
    bool ResetRotate = false;

    template <class Field>
    static void ListFields(Field& field) {
        field("Center", &GridRotateAround::Center);
        field("SpaceAngle", &GridRotateAround::SpaceAngle);
        field("ResetRotate", &GridRotateAround::ResetRotate);
    }

    /// Child i goes to this object's origin turned by i x SpaceAngle about the world's
    /// depth axis through Center. Does nothing without a Center.
    void GridItem();
};

}  // namespace tw::game
