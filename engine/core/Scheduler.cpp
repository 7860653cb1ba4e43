#include "engine/core/Scheduler.h"

#include <algorithm>

namespace tw {

bool Scheduler::Owns(const Entry& entry, const Object& owner) { return Live(entry) && entry.owner == owner.Anchor(); }

void Scheduler::Add(const Object& owner, std::string name, double due, double interval, std::function<void()> call) {
    m_entries.push_back(Entry{m_nextId++, owner.Anchor(), std::move(name), due, interval, std::move(call)});
}

void Scheduler::Invoke(const Object& owner, std::string name, double now, float delay, std::function<void()> call) {
    Add(owner, std::move(name), now + std::max(delay, 0.0f), 0.0, std::move(call));
}

void Scheduler::InvokeRepeating(const Object& owner, std::string name, double now, float delay, float interval,
                                std::function<void()> call) {
    // A non-positive interval would never end a frame's catch-up loop; run it once.
    Add(owner, std::move(name), now + std::max(delay, 0.0f), std::max(interval, 0.0f), std::move(call));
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

void Scheduler::RunDue(double now) {
    constexpr double kTolerance = 1e-9;
    for (;;) {
        // Pick the earliest due call each time round, since every call may change the list.
        const Entry* next = nullptr;
        for (const Entry& entry : m_entries) {
            if (!Live(entry) || entry.due > now + kTolerance) continue;
            if (!next || entry.due < next->due || (entry.due == next->due && entry.id < next->id)) next = &entry;
        }
        if (!next) break;
        const uint64_t id = next->id;
        Entry* entry = FindLive(id);
        std::function<void()> call = entry->call;
        if (entry->interval > 0.0) {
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
