#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace tw::game {

/// One flying diamond of the counter's reward animation: it appears scattered round a
/// start point and glides to an end point in a straight line, then goes.
class CoinAnimation : public tw::Behaviour {
    TW_COMPONENT(CoinAnimation)

public:
    /// Flight time, seconds of fixed steps.
    float Duration = 0.5f;
    /// Radius of the random scatter round the start, in the parent's local units.
    float CircleRange = 100.0f;
    /// Runs on arrival, just before the diamond is destroyed.
    std::function<void()> OnEnd;

    template <class Field>
    static void ListFields(Field& field) {
        field("Duration", &CoinAnimation::Duration);
        field("CircleRange", &CoinAnimation::CircleRange);
    }

    /// Starts the flight; both points are in the parent's local space (its pivot is
    /// the origin). Reseeds the shared random generator from the time since start-up.
    void Play(Vector2 startLocal, Vector2 endLocal, std::function<void()> onEnd = nullptr);

private:
    tw::Routine Fly(Vector2 start, Vector2 end);
    void PlaceAt(Vector2 local);
};

}  // namespace tw::game
