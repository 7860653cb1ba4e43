#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"

namespace tw {

class FrameClock;

/// Named delayed and repeating calls, each owned by an object and following the
/// clock it was started with: on game time (the default) none comes due at time
/// scale 0, on unscaled or real time they run on. A call whose owner has been
/// destroyed is dropped. Calls may start or cancel other calls while they run: the
/// list is walked by id, never by a reference that a call could invalidate.
class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : m_clock(clock) {}

    /// Runs `call` once, `delay` seconds of `clock` from now.
    void Invoke(const Object& owner, std::string name, float delay, std::function<void()> call,
                Clock clock = Clock::Game);
    /// Runs `call` after `delay`, then every `interval` seconds of `clock`.
    void InvokeRepeating(const Object& owner, std::string name, float delay, float interval, std::function<void()> call,
                         Clock clock = Clock::Game);
    void Cancel(const Object& owner, std::string_view name);
    void CancelAll(const Object& owner);
    bool IsPending(const Object& owner, std::string_view name) const;
    bool IsPending(const Object& owner) const;

    /// Runs every call that is due on its clock, most overdue first (on one clock,
    /// earliest first; ties in the order they were started). A repeating call that fell
    /// behind runs once per missed interval.
    void RunDue();

    size_t pendingCount() const;

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<ObjectAnchor> owner;
        std::string name;
        Clock clock;
        double due;       ///< on `clock`
        double interval;  ///< 0 for a one-shot call
        std::function<void()> call;
        bool cancelled = false;
    };
    static bool Live(const Entry& entry) { return !entry.cancelled && entry.owner->target; }
    static bool Owns(const Entry& entry, const Object& owner);
    void Add(const Object& owner, std::string name, Clock clock, float delay, double interval,
             std::function<void()> call);
    Entry* FindLive(uint64_t id);
    /// How long past due `entry` is on its clock (negative: not yet due).
    double Overdue(const Entry& entry) const;

    const FrameClock& m_clock;
    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
};

}  // namespace tw
