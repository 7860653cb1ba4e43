#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tw {

class Runtime;

/// A component with game logic: adds named delayed calls and routines that it owns.
/// A delayed call follows the clock it names (game time unless told otherwise, so it
/// waits while the time scale is 0) and ends with the behaviour; it runs on while the
/// behaviour is disabled or its object inactive. Routines end with the behaviour too,
/// and also when its object stops being active; each wait names its own clock.
class Behaviour : public Component {
public:
    /// Runs `call` once, after `delay` seconds of `clock`. Routines and delayed calls
    /// come after the frame's Update hooks.
    void Invoke(std::string name, float delay, std::function<void()> call, Clock clock = Clock::Game);
    /// Runs `call` after `delay`, then every `interval` seconds of `clock`.
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call,
                         Clock clock = Clock::Game);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    /// Runs the routine up to its first wait; an empty id when it finished there.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    /// The runtime of this behaviour's world.
    Runtime& runtime() const;
};

}  // namespace tw
