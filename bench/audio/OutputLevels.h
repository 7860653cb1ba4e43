#pragma once
#include <cstdint>
#include <filesystem>

namespace tw::bench {

/// How the mixer lays out its samples in a recording.
enum class SampleFormat { Signed16, Float32 };

/// How loud a stretch of the mixer's output is; levels are relative to full scale.
struct OutputLevels {
    double peakDb = -200.0;
    /// Samples at or within 0.1 dB of full scale: the ones a saturating sum has clipped.
    int64_t nearFullScale = 0;
    double rmsDb = -200.0;
    int64_t samples = 0;
};

/// Measures the samples of a raw recording from `firstSample` (counting every
/// channel's sample) to its end.
OutputLevels MeasureRecording(const std::filesystem::path& file, SampleFormat format, int64_t firstSample);

}  // namespace tw::bench
