/*
 * Manages ownership of coroutine frames and turns each co_await into a RoutineWait stored in the
 * promise. The awaiter itself always suspends; the runner later reads the stored wait to decide
 * when to resume. Deadlines and frame numbers come from the runner's current clock, so a routine
 * may only wait while a runner is resuming it.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace tw {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame is destroyed before the new one is taken, and the exchange empties
        // `other`, so each frame keeps a single owner.
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends; the game goes on.
    try {
        // Rethrows the exception in flight to learn its type. Once this handler returns, the
        // coroutine goes to its final suspend and reads as done.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("a routine stopped on an exception: ") + error.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
}

namespace {
RoutineWait MakeWait(RoutineWait::Kind kind) {
    RoutineWait wait;
    wait.kind = kind;
    // Recording the frame keeps waits checked after the update from ending in the frame they
    // began.
    wait.sinceFrame = RoutineRunner::CurrentClock().frameCount();
    return wait;
}
}  // namespace

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds request) {
    wait = MakeWait(RoutineWait::Kind::GameTime);
    // An absolute deadline: 2.5 seconds requested at game time 10 gives 12.5.
    wait.until = RoutineRunner::CurrentClock().time() + request.seconds;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime request) {
    wait = MakeWait(RoutineWait::Kind::RealTime);
    wait.until = RoutineRunner::CurrentClock().realtimeSinceStartup() + request.seconds;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = MakeWait(RoutineWait::Kind::Frame);
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil request) {
    wait = MakeWait(RoutineWait::Kind::Condition);
    wait.condition = std::move(request.condition);
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = MakeWait(RoutineWait::Kind::EndOfFrame);
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForRoutine request) {
    wait = MakeWait(RoutineWait::Kind::Routine);
    // An empty or already finished id does not count as running, so such a wait ends on the next
    // frame.
    wait.routine = request.routine;
    return {};
}

}  // namespace tw
