/*
 * Advances real, unscaled and game time from one measured frame length, and turns game time into
 * whole fixed steps. Between BeginFixedStep and EndFixedStep, game time and deltaTime report the
 * step instead of the frame.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace tw {

void FrameClock::BeginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++m_frameCount;
    m_realTime += realSeconds;
    // With an empty accumulator, a 1 s stall at scale 0.5 adds 1 s of real time, 1/3 s unscaled
    // and 1/6 s of game time, which owes ten steps.
    m_unscaledDelta = std::min(realSeconds, kMaximumFrameTime);
    m_unscaledTime += m_unscaledDelta;
    m_delta = m_unscaledDelta * m_timeScale;
    m_time += m_delta;
    m_accumulator += m_delta;
}

int FrameClock::TakeFixedSteps() {
    // A small tolerance keeps 1/60 s frames from drifting into 0 or 2 steps.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (m_accumulator + kTolerance >= kFixedStep) {
        m_accumulator -= kFixedStep;
        ++steps;
    }
    // The tolerance can take slightly more than had accumulated, leaving a tiny negative
    // remainder.
    if (m_accumulator < 0.0) m_accumulator = 0.0;
    return steps;
}

void FrameClock::BeginFixedStep() {
    m_inFixedStep = true;
    m_fixedTime += kFixedStep;
}

void FrameClock::EndFixedStep() { m_inFixedStep = false; }

float FrameClock::deltaTime() const { return static_cast<float>(m_inFixedStep ? kFixedStep : m_delta); }

float FrameClock::fixedStepInterpolation() const {
    return static_cast<float>(std::clamp(m_accumulator / kFixedStep, 0.0, 1.0));
}

double FrameClock::Now(Clock clock) const {
    switch (clock) {
        case Clock::Game: return time();
        case Clock::Unscaled: return m_unscaledTime;
        case Clock::Real: return m_realTime;
    }
    return time();
}

void FrameClock::SetTimeScale(float scale) { m_timeScale = std::max(scale, 0.0f); }

}  // namespace tw
