/*
 * Counts down the requested faults under a mutex; a request told to hold then blocks in
 * WaitWhileHeld until Release.
 */
#include "tools/collector/RequestFaults.h"

namespace tw::collector {

void RequestFaults::FailNext(int count) {
    std::lock_guard lock(m_mutex);
    m_failNext = count > 0 ? count : 0;
}

void RequestFaults::HoldNext(int count) {
    std::lock_guard lock(m_mutex);
    m_holdNext = count > 0 ? count : 0;
}

FaultAction RequestFaults::Take() {
    std::lock_guard lock(m_mutex);
    // With HoldNext(2) and FailNext(1), four calls give Hold, Hold, Fail, Answer.
    if (m_holdNext > 0) {
        --m_holdNext;
        return FaultAction::Hold;
    }
    if (m_failNext > 0) {
        --m_failNext;
        return FaultAction::Fail;
    }
    return FaultAction::Answer;
}

void RequestFaults::WaitWhileHeld() {
    std::unique_lock lock(m_mutex);
    // Waiting on the flag sends spurious wakeups back to sleep and lets a request that arrives
    // after Release pass at once.
    m_released.wait(lock, [this] { return m_isReleased; });
}

void RequestFaults::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_isReleased = true;
    }
    m_released.notify_all();
}

}  // namespace tw::collector
