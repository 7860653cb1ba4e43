#pragma once
#include "engine/core/Behaviour.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// A key of a level: picked up once by the first piece that passes through its
/// trigger, which adds one to the level's keys.
class KeyUnit : public Behaviour {
    TW_COMPONENT(KeyUnit)

    KeyUnit() = default;
    /// A copy is never picked up already.
    KeyUnit(const KeyUnit& other) : Behaviour(other) {}

    /// Has no properties.
    void Read(const PropertyReader&) {}

    bool IsGet() const { return b_IsGet; }

    void OnTriggerEnter(Collider& other) override;

private:
    bool b_IsGet = false;
};

}  // namespace tw::game
