#pragma once
#include <condition_variable>
#include <mutex>

namespace tw::collector {

enum class FaultAction { Answer, Fail, Hold };

/// Faults a client's tests ask for: answer 500 to the next requests, or hold the next
/// requests without an answer (a dead server). Holding takes precedence over failing.
class RequestFaults {
public:
    void FailNext(int count);
    void HoldNext(int count);

    /// What to do with the request that just arrived; counts it down.
    FaultAction Take();
    /// Blocks a held request until Release (the server stopping).
    void WaitWhileHeld();
    /// Lets every held request go, now and from now on.
    void Release();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    int m_failNext = 0;
    int m_holdNext = 0;
    bool m_isReleased = false;
};

}  // namespace tw::collector
