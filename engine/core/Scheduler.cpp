/*
 * Holds delayed calls in one flat list and runs those that are due when RunDue is called. Add
 * computes a due time on the chosen clock, cancelling only marks an entry, and RunDue erases the
 * dead entries at its end. An entry counts as live while it is not cancelled and its owner's
 * anchor still has a target.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/FrameClock.h"

namespace tw {

bool Scheduler::Owns(const Entry& entry, const Object& owner) { return Live(entry) && entry.owner == owner.Anchor(); }

void Scheduler::Add(const Object& owner, std::string name, Clock clock, float delay, double interval,
                    std::function<void()> call) {
    // A negative delay counts as zero, which makes the call due at once; when a running call adds
    // it, it still runs in the same RunDue.
    const double due = m_clock.Now(clock) + std::max(delay, 0.0f);
    m_entries.push_back(Entry{m_nextId++, owner.Anchor(), std::move(name), clock, due, interval, std::move(call)});
}

void Scheduler::Invoke(const Object& owner, std::string name, float delay, std::function<void()> call, Clock clock) {
    Add(owner, std::move(name), clock, delay, 0.0, std::move(call));
}

void Scheduler::InvokeRepeating(const Object& owner, std::string name, float delay, float interval,
                                std::function<void()> call, Clock clock) {
    // A non-positive interval would never end a frame's catch-up loop; run it once.
    Add(owner, std::move(name), clock, delay, std::max(interval, 0.0f), std::move(call));
}

void Scheduler::Cancel(const Object& owner, std::string_view name) {
    for (Entry& entry : m_entries) {
        if (Owns(entry, owner) && entry.name == name) entry.cancelled = true;
    }
}

void Scheduler::CancelAll(const Object& owner) {
    for (Entry& entry : m_entries) {
        if (Owns(entry, owner)) entry.cancelled = true;
    }
}

bool Scheduler::IsPending(const Object& owner, std::string_view name) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return Owns(entry, owner) && entry.name == name; });
}

bool Scheduler::IsPending(const Object& owner) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return Owns(entry, owner); });
}

Scheduler::Entry* Scheduler::FindLive(uint64_t id) {
    for (Entry& entry : m_entries) {
        if (entry.id == id) return Live(entry) ? &entry : nullptr;
    }
    return nullptr;
}

double Scheduler::Overdue(const Entry& entry) const { return m_clock.Now(entry.clock) - entry.due; }

void Scheduler::RunDue() {
    // Allows for rounding in summed times: adding 0.1 ten times in double gives slightly less than
    // 1.0, yet a call due at 1.0 should run then.
    constexpr double kTolerance = 1e-9;
    for (;;) {
        // Pick the most overdue call each time round, since every call may change the list.
        uint64_t nextId = 0;
        double nextOverdue = 0.0;
        for (const Entry& entry : m_entries) {
            if (!Live(entry)) continue;
            const double overdue = Overdue(entry);
            if (overdue < -kTolerance) continue;
            // Lateness is compared, not due times, because entries may follow different clocks.
            // Ids start at 1, so 0 can mean that nothing was found.
            if (nextId == 0 || overdue > nextOverdue || (overdue == nextOverdue && entry.id < nextId)) {
                nextId = entry.id;
                nextOverdue = overdue;
            }
        }
        if (nextId == 0) break;
        Entry* entry = FindLive(nextId);
        // Copied because the call may add entries and so move the vector's storage; for the same
        // reason the entry pointer is not used after the call.
        std::function<void()> call = entry->call;
        if (entry->interval > 0.0) {
            // Steps from the old due time, not from now, so missed runs are caught up: with due
            // 1.0, interval 0.5 and now 2.1 it runs for 1.0, 1.5 and 2.0, then waits for 2.5.
            entry->due += entry->interval;
        } else {
            entry->cancelled = true;
        }
        call();
    }
    std::erase_if(m_entries, [](const Entry& entry) { return !Live(entry); });
}

size_t Scheduler::pendingCount() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return Live(entry); }));
}

}  // namespace tw
