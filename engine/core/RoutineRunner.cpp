/*
 * Keeps a list of coroutine handles with their owners' anchors and drives them in two kinds of
 * pass. Start runs a routine at once; later passes read the wait in each promise, resume the
 * routines that are ready and then sweep. Stopping only marks an entry, and an owner's cleared
 * anchor counts as a stop too. Sweep frees ended routines, but holds off while one is running.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/FrameClock.h"

namespace tw {

namespace {
const FrameClock* g_currentClock = nullptr;

/// Points the awaiters at this runner's clock while one of its routines runs.
class ClockScope {
public:
    explicit ClockScope(const FrameClock& clock) : m_previous(g_currentClock) { g_currentClock = &clock; }
    // Restores the earlier clock rather than null, because a running routine may start another and
    // still need its own clock afterwards.
    ~ClockScope() { g_currentClock = m_previous; }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    const FrameClock* m_previous;
};
}  // namespace

const FrameClock& RoutineRunner::CurrentClock() {
    assert(g_currentClock && "a routine waited outside the routine runner");
    return *g_currentClock;
}

RoutineRunner::~RoutineRunner() {
    for (Entry& entry : m_entries) entry.handle.destroy();
}

RoutineId RoutineRunner::Start(const Object& owner, Routine routine) {
    // Release passes ownership of the frame to the entry, so from here the runner must destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const RoutineId id{m_nextId++};
    m_entries.push_back(Entry{id, owner.Anchor(), handle});
    Resume(m_entries.back());
    // Looked up by id, as the first run may have started other routines and moved the entries.
    const bool running = IsRunning(id);
    Sweep();
    return running ? id : RoutineId{};
}

void RoutineRunner::Stop(RoutineId id) {
    for (Entry& entry : m_entries) {
        // Only marked, because this may be the routine now running, whose frame must not be freed
        // under it.
        if (entry.id == id) entry.stopped = true;
    }
    Sweep();
}

void RoutineRunner::StopAll(const Object& owner) {
    for (Entry& entry : m_entries) {
        // Each object has an anchor of its own, so comparing the pointers identifies the owner.
        if (entry.owner == owner.Anchor()) entry.stopped = true;
    }
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.id == id && !entry.stopped && !entry.handle.done() && entry.owner->target;
    });
}

size_t RoutineRunner::runningCount() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) {
        return !entry.stopped && !entry.handle.done() && entry.owner->target;
    }));
}

bool RoutineRunner::IsReady(const RoutineWait& wait, Phase phase) const {
    if (wait.kind == RoutineWait::Kind::EndOfFrame) return phase == Phase::EndOfFrame;
    if (phase != Phase::AfterUpdate) return false;
    // Every other wait lasts at least until the next frame.
    if (m_clock.frameCount() <= wait.sinceFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::Frame: return true;
        // The small tolerance keeps rounding in the clock sum from delaying a due routine by a
        // whole frame.
        case RoutineWait::Kind::GameTime: return m_clock.time() + 1e-9 >= wait.until;
        case RoutineWait::Kind::RealTime: return m_clock.realtimeSinceStartup() + 1e-9 >= wait.until;
        // An empty condition counts as met; calling an empty std::function would throw.
        case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
        case RoutineWait::Kind::Routine: return !IsRunning(wait.routine);
        case RoutineWait::Kind::EndOfFrame: break;
    }
    return false;
}

void RoutineRunner::Resume(Entry& entry) {
    ClockScope scope(m_clock);
    // A counter, not a flag: resumes nest when a routine starts another, and the inner one ending
    // must not allow a sweep while the outer still runs.
    ++m_resuming;
    // Copy the handle: the routine may start others, which moves the entries.
    Routine::Handle handle = entry.handle;
    handle.resume();
    --m_resuming;
}

void RoutineRunner::Resume(Phase phase) {
    // Routines started while this pass runs wait for the next one.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        // Indexed afresh each round, since a resumed routine can grow the vector. Each entry is
        // visited once, so one that waits for the end of frame again stays until the next pass.
        Entry& entry = m_entries[i];
        if (entry.stopped || entry.handle.done() || !entry.owner->target) continue;
        if (!IsReady(entry.handle.promise().wait, phase)) continue;
        Resume(m_entries[i]);
    }
    Sweep();
}

void RoutineRunner::ResumeAfterUpdate() { Resume(Phase::AfterUpdate); }

void RoutineRunner::ResumeEndOfFrame() { Resume(Phase::EndOfFrame); }

void RoutineRunner::Sweep() {
    if (m_resuming > 0) return;  // a routine is on the stack; free frames once it waits
    std::erase_if(m_entries, [](Entry& entry) {
        const bool finished = entry.stopped || entry.handle.done() || !entry.owner->target;
        // Finished coroutines stay suspended at their final point, so their frames are not freed
        // until destroyed here.
        if (finished) entry.handle.destroy();
        return finished;
    });
}

}  // namespace tw
