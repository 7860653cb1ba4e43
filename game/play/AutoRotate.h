#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tw::game {

/// Spins its object steadily about the object's own axes.
class AutoRotate : public tw::Behaviour {
    TW_COMPONENT(AutoRotate)

public:
    /// Degrees per second about the local x, y and z axes.
    Vector3 speed{0.0f};

    template <class Field>
    static void ListFields(Field& field) {
        field("speed", &AutoRotate::speed);
    }

    void Update() override;
};

}  // namespace tw::game
