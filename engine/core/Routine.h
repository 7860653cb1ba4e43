#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace tw {

/// Waits a routine can `co_await`. Each names the clock it follows.
struct WaitForSeconds {
    float seconds;  ///< game time: stops while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds;  ///< real time: runs on while the time scale is 0
};
/// Resumes after the per-frame hooks of the next frame.
struct NextFrame {};
/// Resumes after the per-frame hooks of the first later frame on which the
/// condition holds; checked once a frame, whatever the time scale.
struct WaitUntil {
    std::function<bool()> condition;
};
/// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame {};

/// Identifies a started routine; 0 is "none".
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};
/// Resumes once the given routine has finished or been stopped.
struct WaitForRoutine {
    RoutineId routine;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, GameTime, RealTime, Condition, EndOfFrame, Routine };
    Kind kind = Kind::Frame;
    uint64_t sinceFrame = 0;  ///< the frame in which the wait began
    double until = 0.0;
    std::function<bool()> condition;
    RoutineId routine;
};

/// The return type of a coroutine that the routine runner drives, for example
///   Routine Glide() { while (far) { Step(); co_await NextFrame{}; } }
/// A routine does nothing until it is started; it then runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds wait);
        Awaiter await_transform(WaitForSecondsRealtime wait);
        Awaiter await_transform(NextFrame wait);
        Awaiter await_transform(WaitUntil wait);
        Awaiter await_transform(WaitForEndOfFrame wait);
        Awaiter await_transform(WaitForRoutine wait);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Hands the coroutine over to the runner.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

}  // namespace tw
