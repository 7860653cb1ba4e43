#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tw {

class Runtime;

/// A component with game logic: adds named delayed calls and routines that it owns.
/// Delayed calls follow game time and end with the behaviour; routines end with it
/// too, and also when its object stops being active.
class Behaviour : public Component {
public:
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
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
