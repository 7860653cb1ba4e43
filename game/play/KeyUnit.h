#pragma once
#include "engine/core/Behaviour.h"

namespace tw::game {

/// A key of a level: picked up once by the first piece that passes through its
/// trigger, which adds one to the level's keys.
class KeyUnit : public Behaviour {
    TW_COMPONENT(KeyUnit)

    /// No settings; a copy is never picked up already.
    template <class Field>
    static void ListFields(Field&) {}

    bool IsGet() const { return b_IsGet; }

    void OnTriggerEnter(Collider& other) override;

private:
    bool b_IsGet = false;
};

}  // namespace tw::game
