#pragma once
#include <cstdint>

#include "engine/core/Clock.h"

namespace tw {

/// The clocks of the frame loop. Game time follows the time scale; unscaled time
/// and real time do not. Real time is what the loop driver measured (in headless
/// runs, the fixed frame time), so runs with a fixed frame time are repeatable.
class FrameClock {
public:
    /// The physics step: 1/60 s of game time.
    static constexpr double kFixedStep = 1.0 / 60.0;
    /// A longer frame (a stall, a debugger stop) counts as this long.
    static constexpr double kMaximumFrameTime = 1.0 / 3.0;

    /// Starts a frame that took `realSeconds` since the last one.
    void BeginFrame(double realSeconds);
    /// The number of fixed steps this frame owes; call once per frame.
    int TakeFixedSteps();
    void BeginFixedStep();
    void EndFixedStep();

    /// Scaled, capped frame time (the fixed step while inside a fixed step).
    float deltaTime() const;
    float unscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    float fixedUnscaledDeltaTime() const { return static_cast<float>(kFixedStep); }
    /// Game time since start-up (the fixed-step time while inside a fixed step).
    double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    double realtimeSinceStartup() const { return m_realTime; }
    /// The time of `clock`: time(), unscaledTime() or realtimeSinceStartup().
    double Now(Clock clock) const;
    /// How far game time has run past the last fixed step, as a share of a step; for
    /// drawing moving bodies between steps.
    float fixedStepInterpolation() const;
    uint64_t frameCount() const { return m_frameCount; }

    float timeScale() const { return m_timeScale; }
    /// Negative scales count as 0; 0 stops game time, fixed steps and scaled waits.
    void SetTimeScale(float scale);

private:
    double m_time = 0.0;
    double m_fixedTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_realTime = 0.0;
    double m_delta = 0.0;
    double m_unscaledDelta = 0.0;
    double m_accumulator = 0.0;
    float m_timeScale = 1.0f;
    bool m_inFixedStep = false;
    uint64_t m_frameCount = 0;
};

}  // namespace tw
