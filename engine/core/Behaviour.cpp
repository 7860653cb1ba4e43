/*
 * Forwards delayed calls to the current runtime's scheduler and coroutine-like routines to its
 * routine runner. The behaviour passes itself as the owner, which is what lets the cancel-all and
 * stop-all calls pick out its own entries. Nothing is stored here, and the runtime is looked up
 * afresh on each call.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw {

Runtime& Behaviour::runtime() const { return Runtime::Current(); }

void Behaviour::Invoke(std::string name, float delay, std::function<void()> call, Clock clock) {
    runtime().scheduler().Invoke(*this, std::move(name), delay, std::move(call), clock);
}

void Behaviour::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call,
                                Clock clock) {
    runtime().scheduler().InvokeRepeating(*this, std::move(name), delay, interval, std::move(call), clock);
}

void Behaviour::CancelInvoke(std::string_view name) { runtime().scheduler().Cancel(*this, name); }
void Behaviour::CancelInvoke() { runtime().scheduler().CancelAll(*this); }
bool Behaviour::IsInvoking(std::string_view name) const { return runtime().scheduler().IsPending(*this, name); }
bool Behaviour::IsInvoking() const { return runtime().scheduler().IsPending(*this); }

RoutineId Behaviour::StartRoutine(Routine routine) {
    // Checks the whole parent chain, not the component's enabled flag, so a disabled behaviour on
    // an active object can still start one.
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("a routine cannot start on the inactive object '" + gameObject().name() + "'");
        return {};
    }
    return runtime().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { runtime().routines().Stop(id); }
void Behaviour::StopAllRoutines() { runtime().routines().StopAll(*this); }

}  // namespace tw
