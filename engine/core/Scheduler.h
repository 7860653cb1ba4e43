#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

/// Named delayed and repeating calls, each owned by an object and following game
/// time: at time scale 0 none of them comes due. A call whose owner has been
/// destroyed is dropped. Calls may start or cancel other calls while they run.
class Scheduler {
public:
    /// Runs `call` once, `delay` seconds of game time from `now`.
    void Invoke(const Object& owner, std::string name, double now, float delay, std::function<void()> call);
    /// Runs `call` after `delay`, then every `interval` seconds of game time.
    void InvokeRepeating(const Object& owner, std::string name, double now, float delay, float interval,
                         std::function<void()> call);
    void Cancel(const Object& owner, std::string_view name);
    void CancelAll(const Object& owner);
    bool IsPending(const Object& owner, std::string_view name) const;
    bool IsPending(const Object& owner) const;

    /// Runs every call due at game time `now`, earliest first (ties in the order
    /// they were started). A repeating call that fell behind runs once per missed
    /// interval.
    void RunDue(double now);

    size_t pendingCount() const;

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<ObjectAnchor> owner;
        std::string name;
        double due;
        double interval;  ///< 0 for a one-shot call
        std::function<void()> call;
        bool cancelled = false;
    };
    static bool Live(const Entry& entry) { return !entry.cancelled && entry.owner->target; }
    static bool Owns(const Entry& entry, const Object& owner);
    void Add(const Object& owner, std::string name, double due, double interval, std::function<void()> call);
    Entry* FindLive(uint64_t id);

    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
};

}  // namespace tw
