#pragma once
#include "engine/core/Behaviour.h"

namespace tw::game {

/// A bomb of a level (its object tagged "Bomb"): a piece touching it sets it off, and
/// its blast pushes the bodies around it away and sets off the bombs in reach a
/// moment later, so chains go off with a visible rhythm. A bomb explodes once.
class BombUnit : public Behaviour {
    TW_COMPONENT(BombUnit)
    /// How long a blast takes to set off a neighbouring bomb.
    static constexpr float kChainDelay = 0.15f;

    /// Velocity change at the centre of the blast, falling off to nothing at the radius.
    float m_ExplosionForce = 20.0f;
    /// Reach of the blast and of the chain reaction.
    float m_ExplosionRadius = 2.0f;

    template <class Field>
    static void ListFields(Field& field) {
        field("ExplosionForce", &BombUnit::m_ExplosionForce);
        field("ExplosionRadius", &BombUnit::m_ExplosionRadius);
    }

    /// Explodes `delay` seconds from now.
    void Explode(float delay);
    void DoExplode();
    bool HasExploded() const { return m_Exploded; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    bool m_Exploded = false;
};

}  // namespace tw::game
