#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tw {
class GameObject;
class PropertyReader;
}  // namespace tw

namespace tw::game {

/// Lays its children out on a circle around a centre, evenly spaced (an authoring
/// step: GridItem runs on demand, not every frame).
class GridRotateAround : public tw::Behaviour {
    TW_COMPONENT(GridRotateAround)

public:
    Handle<GameObject> Center;
    /// Degrees between neighbours.
    float SpaceAngle = 0.0f;
    /// Whether each child's rotation is reset after it has been placed.
    bool ResetRotate = false;

    /// Child i goes to this object's origin turned by i x SpaceAngle about the world's
    /// depth axis through Center. Does nothing without a Center.
    void GridItem();

    /// Keys: Center (a path in the template), SpaceAngle, ResetRotate.
    void Read(const PropertyReader& properties);
    void OnCloned(const CloneMap& map) override;
};

}  // namespace tw::game
