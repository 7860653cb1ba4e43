#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tw {

namespace {

float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

/// The share of the way a one-pole follower moves each frame for a time constant.
float StepFor(float seconds, int sampleRate) {
    return 1.0f - std::exp(-1.0f / std::max(seconds * static_cast<float>(sampleRate), 1.0f));
}

}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, int channels, const Settings& settings)
    : m_channels(std::max(channels, 1)),
      m_window(std::max(1, static_cast<int>(std::lround(settings.lookAheadSeconds * static_cast<float>(sampleRate))))),
      m_ceiling(FromDecibels(settings.ceilingDb)),
      m_ceilingDb(settings.ceilingDb),
      m_kneeDb(std::max(settings.kneeDb, 0.0f)),
      m_kneeStart(FromDecibels(settings.ceilingDb - m_kneeDb / 2.0f)),
      m_releaseStep(StepFor(settings.releaseSeconds, sampleRate)),
      m_sustainedAttackStep(StepFor(settings.sustainedAttackSeconds, sampleRate)),
      m_sustainedReleaseStep(StepFor(settings.sustainedReleaseSeconds, sampleRate)),
      m_delay(static_cast<size_t>(m_window * m_channels), 0.0f),
      m_minimumTargets(static_cast<size_t>(m_window), 1.0f),
      m_minimumFrames(static_cast<size_t>(m_window), 0),
      m_smoothing(static_cast<size_t>(m_window), 1.0f),
      m_smoothingSum(m_window) {}

float PeakLimiter::TargetGain(float peak) const {
    // Not-a-number fails this test too and passes through untouched.
    if (!(peak > m_kneeStart)) return 1.0f;
    const float level = 20.0f * std::log10(peak);
    const float over = level - (m_ceilingDb - m_kneeDb / 2.0f);
    // Within the knee the output level bends smoothly from the input's to the ceiling.
    const float output = over < m_kneeDb ? level - over * over / (2.0f * m_kneeDb) : m_ceilingDb;
    return std::min(1.0f, FromDecibels(output - level));
}

float PeakLimiter::HeldMinimum(float target) {
    const auto slot = [this](int offset) { return static_cast<size_t>((m_minimumHead + offset) % m_window); };
    // The oldest leaves once it is a whole window behind.
    if (m_minimumCount > 0 && m_minimumFrames[slot(0)] <= m_frameIndex - m_window) {
        m_minimumHead = static_cast<int>(slot(1));
        --m_minimumCount;
    }
    // Targets that asked for more than the newcomer never matter again.
    while (m_minimumCount > 0 && m_minimumTargets[slot(m_minimumCount - 1)] >= target) --m_minimumCount;
    m_minimumTargets[slot(m_minimumCount)] = target;
    m_minimumFrames[slot(m_minimumCount)] = m_frameIndex;
    ++m_minimumCount;
    return m_minimumTargets[slot(0)];
}

void PeakLimiter::ProcessFrame(float* frame) {
    float peak = 0.0f;
    for (int channel = 0; channel < m_channels; ++channel) peak = std::max(peak, std::abs(frame[channel]));

    // Holding the minimum over the window, then averaging over the same window,
    // gives a gain no larger than any target of the frames it still holds back.
    const float held = HeldMinimum(TargetGain(peak));
    m_released = std::min(held, m_released + (1.0f - m_released) * m_releaseStep);
    m_sustained += (held - m_sustained) * (held < m_sustained ? m_sustainedAttackStep : m_sustainedReleaseStep);
    const float envelope = std::min(m_released, m_sustained);
    const auto slot = static_cast<size_t>(m_frameIndex % m_window);
    m_smoothingSum += static_cast<double>(envelope) - m_smoothing[slot];
    m_smoothing[slot] = envelope;
    const auto gain = static_cast<float>(m_smoothingSum / m_window);

    // The new frame goes into the delay and the oldest comes out (with no look-ahead
    // at all, they are the same frame).
    float* incoming = m_delay.data() + slot * static_cast<size_t>(m_channels);
    std::copy_n(frame, m_channels, incoming);
    const float* delayed = m_delay.data() + static_cast<size_t>((m_frameIndex + 1) % m_window) * m_channels;
    for (int channel = 0; channel < m_channels; ++channel) {
        frame[channel] = std::clamp(delayed[channel] * gain, -m_ceiling, m_ceiling);
    }
    m_lastGain = gain;
    ++m_frameIndex;
}

void PeakLimiter::Process(float* samples, int frames) {
    for (int index = 0; index < frames; ++index) {
        ProcessFrame(samples + static_cast<std::ptrdiff_t>(index) * m_channels);
    }
}

}  // namespace tw
