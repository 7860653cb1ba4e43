#pragma once
#include <cstdint>
#include <vector>

namespace tw {

/// Keeps interleaved float frames under a ceiling without clipping them: a
/// look-ahead peak limiter. Each frame's peak asks for a gain from a soft knee (none
/// below the knee, the ceiling exactly at its top and beyond); the gain is held for
/// the look-ahead, recovers as it is released and is smoothed over the look-ahead
/// again, so it has fallen to what a peak asks for by the time that peak comes out.
/// The output is the input delayed by the look-ahead and scaled by that gain: it
/// never passes the ceiling, and the gain moves in ramps, never in steps.
///
/// The release has two speeds. A short peak (a pile of clicks starting together)
/// lets go quickly, so the sounds after it are not held down; a level that stays
/// over the ceiling pulls a slower gain down as well, which then recovers slowly,
/// so a long overload is not limited wave by wave.
class PeakLimiter {
public:
    struct Settings {
        /// The loudest the output gets, in dB below full scale.
        float ceilingDb = -1.0f;
        /// Width of the soft knee: limiting starts half of it below the ceiling.
        float kneeDb = 4.0f;
        /// How far ahead the gain looks; the output is this much late.
        float lookAheadSeconds = 0.003f;
        /// Time constant of the recovery after a short peak.
        float releaseSeconds = 0.025f;
        /// Time constants of the slower gain that follows a lasting overload down and
        /// back up.
        float sustainedAttackSeconds = 0.05f;
        float sustainedReleaseSeconds = 0.2f;
    };

    PeakLimiter(int sampleRate, int channels, const Settings& settings);

    /// Limits `frames` frames of interleaved samples in place.
    void Process(float* samples, int frames);

    /// The gain applied to the last frame put out (1 when idle).
    float gain() const { return m_lastGain; }
    /// Frames between a sample going in and coming out.
    int latencyFrames() const { return m_window - 1; }
    float ceiling() const { return m_ceiling; }
    int channels() const { return m_channels; }

private:
    float TargetGain(float peak) const;
    /// The smallest target among the last `m_window` frames, `target` included.
    float HeldMinimum(float target);
    void ProcessFrame(float* frame);

    int m_channels;
    int m_window;
    float m_ceiling;
    float m_ceilingDb;
    float m_kneeDb;
    float m_kneeStart;
    float m_releaseStep;
    float m_sustainedAttackStep;
    float m_sustainedReleaseStep;

    int64_t m_frameIndex = 0;
    /// The frames in flight, m_window of them.
    std::vector<float> m_delay;
    /// The sliding minimum as a ring of rising targets and the frames that asked.
    std::vector<float> m_minimumTargets;
    std::vector<int64_t> m_minimumFrames;
    int m_minimumHead = 0;
    int m_minimumCount = 0;
    float m_released = 1.0f;
    float m_sustained = 1.0f;
    /// The last m_window released gains and their sum, for the smoothing.
    std::vector<float> m_smoothing;
    double m_smoothingSum;
    float m_lastGain = 1.0f;
};

}  // namespace tw
