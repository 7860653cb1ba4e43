#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace tw {

class FrameClock;

/// Drives the routines of every owner. Routines resume after the per-frame hooks
/// (ResumeAfterUpdate) or at the end of the frame (ResumeEndOfFrame). Stopping a
/// routine, even the one running now, is safe at any time: it is ended at its next
/// wait and its frame freed then.
class RoutineRunner {
public:
    explicit RoutineRunner(const FrameClock& clock) : m_clock(clock) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    /// Runs `routine` up to its first wait; returns an empty id if it finished there.
    RoutineId Start(const Object& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Object& owner);
    bool IsRunning(RoutineId id) const;
    size_t runningCount() const;

    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    /// The clock the awaiters of the running routine read.
    static const FrameClock& CurrentClock();

private:
    struct Entry {
        RoutineId id;
        std::shared_ptr<ObjectAnchor> owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    enum class Phase { AfterUpdate, EndOfFrame };
    bool IsReady(const RoutineWait& wait, Phase phase) const;
    void Resume(Entry& entry);
    void Resume(Phase phase);
    void Sweep();

    const FrameClock& m_clock;
    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
    int m_resuming = 0;
};

}  // namespace tw
